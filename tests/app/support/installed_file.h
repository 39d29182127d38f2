// A file that a test puts in place for the system (a polkit action or rule),
// readable by everyone, removed again when it goes.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class InstalledFile {
public:
    InstalledFile(std::filesystem::path path, const std::string& content);
    ~InstalledFile();
    InstalledFile(const InstalledFile&) = delete;
    InstalledFile& operator=(const InstalledFile&) = delete;

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string FileContent(const std::filesystem::path& path);

} // namespace test_support
