#include "platform/framework/module_path.h"

namespace framework {
namespace {

// Where the file's extension starts (its dot), or npos when its name has none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t nameStart = path.find_last_of('/') + 1; // npos + 1 == 0
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string_view::npos && dot > nameStart ? dot : std::string_view::npos;
}

} // namespace

std::string FileTitle(std::string_view path) {
    const std::size_t nameStart = path.find_last_of('/') + 1;
    return std::string(path.substr(nameStart, ExtensionStart(path) - nameStart));
}

std::string HelpFilePath(std::string_view path) {
    return std::string(path.substr(0, ExtensionStart(path))) + ".html";
}

} // namespace framework
