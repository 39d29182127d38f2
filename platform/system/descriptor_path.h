// A path that names the file an open descriptor refers to, whatever has become of
// the name it was opened by since.
#pragma once

#include <cstdio>

class DescriptorPath {
public:
    explicit DescriptorPath(int file) noexcept { std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", file); }
    const char* c_str() const noexcept { return path_; }

private:
    char path_[32];
};
