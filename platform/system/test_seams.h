// Seams for tests of the program: make the version query fail or report another
// platform. Everything else in tests runs the real layer.
#pragma once

#include "platform/win/types.h"

namespace system_test_seams {

// Until ResetVersionQuery(): GetVersionExA fails with last error `error`.
void FailVersionQuery(DWORD error);
// Until ResetVersionQuery(): GetVersionExA reports `platformId`, e.g. VER_PLATFORM_WIN32_WINDOWS.
void ReportVersionPlatform(DWORD platformId);
// GetVersionExA answers from the running kernel again.
void ResetVersionQuery();

} // namespace system_test_seams
