// Writing a file that the user names, whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

// Writes `bytes` to a new file in the directory of `path` and renames it onto
// `path`: readers find what was there before or all of `bytes`, and a failure
// leaves no part-written file behind. A `path` that is a symbolic link is refused
// with the code of ELOOP, so that nothing is ever written through a link into a
// file that was not named. The file gets the mode a new file gets (0666 less the
// umask). A Windows error code.
DWORD ReplaceFileContents(const std::string& path, std::string_view bytes);
