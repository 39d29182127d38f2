// Names the application derives from its program file's path.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// The file's name without its directory and without its extension.
std::string FileTitle(std::string_view path);
// The program's help file: its manual, an HTML page beside it named after it, that
// is the path with the file's extension replaced by ".html" (appended when the name
// has none). It stands where the classic ".HLP" file of the same name would.
std::string HelpFilePath(std::string_view path);

} // namespace framework
