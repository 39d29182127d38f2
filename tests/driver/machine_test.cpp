// The snapshot of this machine against what lspci reads from the same sysfs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/driver_session.h"
#include "tests/support/command_output.h"
#include "tests/support/root.h"

namespace {

using ConfigDump = std::map<std::string, std::vector<unsigned>>;

// lspci -D -n -xxx: a line naming each function, then lines "xx: hh hh ...".
ConfigDump LspciDump() {
    ConfigDump dump;
    std::istringstream lines(CommandOutput("lspci -A linux-sysfs -D -n -xxx 2>/dev/null"));
    std::string function;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) continue;
        if (first.size() == 3 && first.back() == ':') {
            for (unsigned byte; fields >> std::hex >> byte;) dump[function].push_back(byte);
        } else {
            function = first;
        }
    }
    return dump;
}

std::string FunctionName(const PciDeviceRecord& record) {
    char name[32];
    std::snprintf(name, sizeof name, "%04x:%02x:%02x.%u", record.busNumber >> 8, record.busNumber & 0xFF,
                  DeviceNumber(record.slotNumber), FunctionNumber(record.slotNumber));
    return name;
}

TEST(MachineSnapshot, EqualsTheBytesLspciShows) {
    SKIP_UNLESS_ROOT();
    if (access("/sys/bus/pci/devices", R_OK) != 0) GTEST_SKIP() << "/sys/bus/pci is not readable here";
    const ConfigDump dump = LspciDump();
    if (dump.empty()) GTEST_SKIP() << "lspci is not installed or shows no functions";
    for (const auto& [function, bytes] : dump) {
        if (bytes.size() != 256) GTEST_SKIP() << "lspci shows " << bytes.size() << " bytes of " << function;
    }
    const DriverSession session(std::nullopt);
    ASSERT_TRUE(session.started()) << GetLastError();
    const std::vector<PciDeviceRecord> records = DriverSession::Snapshot();
    ASSERT_EQ(records.size(), dump.size());
    for (const PciDeviceRecord& record : records) {
        const std::string name = FunctionName(record);
        ASSERT_TRUE(dump.contains(name)) << name;
        EXPECT_EQ(std::vector<unsigned>(record.configSpace, record.configSpace + 256), dump.at(name)) << name;
    }
}

} // namespace
