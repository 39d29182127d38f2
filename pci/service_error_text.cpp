#include "pci/service_error_text.h"

#include "platform/win/errors.h"

#include <cstdio>

namespace pci {
namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

} // namespace

std::string ServiceErrorText(const ServiceErrorFormats& formats, DWORD error) {
    char systemText[1024];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, systemText,
                       sizeof systemText, nullptr) != 0) {
        return Format(formats.withSystemText, systemText);
    }
    return Format(formats.withCode, static_cast<int>(error));
}

} // namespace pci
