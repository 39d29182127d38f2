#include "pci/pci_device_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PciDeviceRecord, SlotNumberDecoding) {
    struct Case {
        std::uint32_t slot, device, function;
    };
    const Case cases[] = {
        {0, 0, 0}, {255, 31, 7}, {0x120, 0, 1}, {0x39, 25, 1}, {0xFFFFFF00, 0, 0}, {0xFFFFFFFF, 31, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(DeviceNumber(c.slot), c.device);
        EXPECT_EQ(FunctionNumber(c.slot), c.function);
    }
}

TEST(PciDeviceRecord, FieldsAreLittleEndianAtAnyAlignment) {
    // Records lie back to back in a byte buffer; read one that starts at an odd address.
    alignas(8) unsigned char buffer[1 + sizeof(PciDeviceRecord)] = {};
    PciDeviceRecord record{};
    const unsigned char header[] = {0x86, 0x80, 0x37, 0x12, 0x06, 0x00, 0x80, 0x02};
    std::memcpy(record.configSpace, header, sizeof header);
    record.configSpace[0x10] = 0x08;
    record.configSpace[0x13] = 0xF0;
    std::memcpy(buffer + 1, &record, sizeof record);
    PciDeviceRecord copy;
    std::memcpy(&copy, buffer + 1, sizeof copy);

    EXPECT_EQ(ConfigWord(copy, pci_header::kVendorId), 0x8086);
    EXPECT_EQ(ConfigWord(copy, pci_header::kDeviceId), 0x1237);
    EXPECT_EQ(ConfigWord(copy, pci_header::kCommand), 0x0006);
    EXPECT_EQ(ConfigWord(copy, pci_header::kStatus), 0x0280);
    EXPECT_EQ(ConfigDword(copy, pci_header::BaseAddress(0)), 0xF0000008u);
    EXPECT_EQ(ConfigDword(copy, pci_header::BaseAddress(5)), 0u);
    EXPECT_EQ(pci_header::BaseAddress(5), 0x24u);
}

} // namespace
