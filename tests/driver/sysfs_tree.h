// A sysfs tree written by a test: <root>/devices/<name>/config, as the kernel lays
// out /sys/bus/pci and as the driver and lspci read it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/system/scratch_directory.h"

// `size` bytes of configuration space, each telling its offset and `seed` apart.
inline std::string ConfigBytes(int seed, std::size_t size = 256) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + seed);
    return bytes;
}

class SysfsTree {
public:
    SysfsTree() { std::filesystem::create_directories(devices()); }

    const std::string& root() const { return scratch_.path(); }
    std::string devices() const { return scratch_ / "devices"; }
    std::string entry(const std::string& name) const { return devices() + "/" + name; }

    void AddFunction(const std::string& name, const std::string& config) {
        std::filesystem::create_directories(entry(name));
        std::ofstream(entry(name) + "/config", std::ios::binary) << config;
    }

private:
    ScratchDirectory scratch_;
};
