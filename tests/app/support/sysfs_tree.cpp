#include "tests/app/support/sysfs_tree.h"

#include <fstream>

namespace test_support {

std::vector<std::uint8_t> ConfigHeader(std::uint16_t vendorId, std::uint16_t deviceId, std::uint8_t baseClass,
                                       std::uint8_t subClass) {
    std::vector<std::uint8_t> config(256, 0);
    config[0] = static_cast<std::uint8_t>(vendorId);
    config[1] = static_cast<std::uint8_t>(vendorId >> 8);
    config[2] = static_cast<std::uint8_t>(deviceId);
    config[3] = static_cast<std::uint8_t>(deviceId >> 8);
    config[0x0A] = subClass;
    config[0x0B] = baseClass;
    return config;
}

void SysfsTree::AddFunction(const std::string& function, const std::vector<std::uint8_t>& config) {
    const auto folder = directory_.path() / "devices" / function;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "config", std::ios::binary)
        .write(reinterpret_cast<const char*>(config.data()), static_cast<std::streamsize>(config.size()));
}

} // namespace test_support
