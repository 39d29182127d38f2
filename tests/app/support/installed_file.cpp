#include "tests/app/support/installed_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace test_support {

InstalledFile::InstalledFile(std::filesystem::path path, const std::string& content) : path_(std::move(path)) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
    std::filesystem::permissions(path_, std::filesystem::perms(0644));
}

InstalledFile::~InstalledFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::string FileContent(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace test_support
