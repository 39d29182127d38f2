// Names the application derives from its program file's path.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// The file's name without its directory and without its extension.
std::string FileTitle(std::string_view path);
// The path with the file's extension replaced by ".HLP" (appended when the name has none).
std::string HelpFilePath(std::string_view path);

} // namespace framework
