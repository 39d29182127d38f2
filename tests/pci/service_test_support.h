// What the tests of the driver's service share: the system's text for an error,
// the service's entry in the database, and where the failing driver is.
#pragma once

#include "platform/win/types.h"

#include <filesystem>
#include <string>

// The system's text for `error`, as FormatMessageA gives it; empty when it has none.
std::string SystemText(DWORD error);
// The lines of the service's entry in the service database; empty when it has none.
std::string ServiceEntryText(const std::filesystem::path& stateDirectory);
// The folder holding the driver that fails on demand, as BUSLENS.sys.
std::filesystem::path FaultDriverDirectory();
