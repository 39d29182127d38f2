// A sysfs tree as the driver reads it: ROOT/devices/DDDD:BB:DD.F/config.
#pragma once

#include "tests/app/support/temporary_directory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// The first bytes of a type-0 header: vendor and device ID, class, subclass.
std::vector<std::uint8_t> ConfigHeader(std::uint16_t vendorId, std::uint16_t deviceId, std::uint8_t baseClass = 0,
                                       std::uint8_t subClass = 0);

class SysfsTree {
public:
    // `function` names the entry, e.g. "0000:00:1f.3"; config holds up to 256 bytes.
    void AddFunction(const std::string& function, const std::vector<std::uint8_t>& config);
    std::string root() const { return directory_.path().string(); }

private:
    TemporaryDirectory directory_;
};

} // namespace test_support
