// The texts of a failed registration or start, with the system's text for the error.
#pragma once

#include "platform/win/types.h"

#include <string>

namespace pci {

struct ServiceErrorFormats {
    const char* withSystemText;  // one %s: the system's text, as it comes
    const char* withCode;        // one %d: the error code in decimal
};

inline constexpr ServiceErrorFormats kInstallFailed{"Could NOT install driver service, error: \n%s",
                                                    "Could NOT install driver service, error: %d"};
inline constexpr ServiceErrorFormats kStartFailed{"Could NOT start driver service, error: \n%s",
                                                  "Could NOT start driver service, error: %d"};

// The system's text for `error` when it has one that fits its 1024-character
// buffer, else the code in decimal.
std::string ServiceErrorText(const ServiceErrorFormats& formats, DWORD error);

} // namespace pci
