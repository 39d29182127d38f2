#include "bench/pci/sysfs_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = file >= 0 && write(file, data, size) == static_cast<ssize_t>(size);
    if (file >= 0) close(file);
    return written;
}

} // namespace

bool WriteSysfsTree(const std::string& root, std::size_t functions) {
    std::error_code error;
    std::filesystem::create_directories(root + "/devices", error);
    if (error) return false;
    for (std::size_t i = 0; i < functions; ++i) {
        char path[64];
        const int length = std::snprintf(path, sizeof path, "%04zx:%02zx:%02zx.%zu", i >> 16, (i >> 8) & 0xFF,
                                         (i >> 3) & 0x1F, i & 7);
        const std::string directory = root + "/devices/" + std::string(path, static_cast<std::size_t>(length));
        if (mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST) return false;

        // A vendor and device ID that differ per function, then a pattern.
        std::uint8_t config[256];
        for (std::size_t byte = 0; byte < sizeof config; ++byte) config[byte] = static_cast<std::uint8_t>(byte + i);
        config[0] = static_cast<std::uint8_t>(i);
        config[1] = static_cast<std::uint8_t>(i >> 8);
        if (!WriteFile(directory + "/config", config, sizeof config)) return false;

        // The attributes lspci reads besides, as the kernel shows them.
        char text[32];
        const auto attribute = [&](const char* name, unsigned value, int digits) {
            const int size = std::snprintf(text, sizeof text, "0x%0*x\n", digits, value);
            return WriteFile(directory + "/" + name, text, static_cast<std::size_t>(size));
        };
        if (!attribute("vendor", config[0] | config[1] << 8, 4) || !attribute("device", config[2] | config[3] << 8, 4) ||
            !attribute("class", config[9] | config[10] << 8 | config[11] << 16, 6)) {
            return false;
        }
    }
    return true;
}
