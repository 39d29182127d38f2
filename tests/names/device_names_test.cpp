#include "names/device_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LookupDeviceNames, NamesByFirstMatchInTableOrder) {
    struct Case {
        std::uint16_t vendorId, deviceId;
        const char* vendorText;
        const char* deviceText;
        bool found;
    };
    const Case cases[] = {
        // Two rows for 0x1016: the earlier one names it.
        {0x1016, 0x0000, "ICL Personal Systems", "?", true},
        // 0x12F8 stands after 0x12F9 and is still found, and so is its device.
        {0x12F8, 0x0002, "Electronic-Design GmbH", " VideoMaker", true},
        {0x12F9, 0x0000, "FourFold Technologies", "?", true},
        // Two rows for 0x1042/0x1000 and for 0x11FE/0x0001: the earlier rows win.
        {0x1042, 0x1000, "Micron", "FDC 37C665 EIDE/RZ1000", true},
        {0x11FE, 0x0001, "Pepperl+Fuchs", "RP80CTA ", true},
        // The space stands between the columns also when one of them is empty.
        {0x0E11, 0x0001, "Compaq", "EISA Bridge ", true},
        {0x0E11, 0x1000, "Compaq", " Triflex/PCI CPU Bridge", true},
        {0x1000, 0x0001, "Symbios Logic Inc.", "53C810 Fast/Narrow SCSI I/O Controller", true},
        // 0x5601 stands after 0x5607 in its group.
        {0x1031, 0x5601, "Miro Computer Products AG", "36050 ", true},
        {0x1031, 0x5607, "Miro Computer Products AG", " video in and out with motion jpeg compr", true},
        // The last group of the table.
        {0xFFFE, 0x0710, "VMWare Inc (temporary ID)", " Virtual SVGA", true},
        // A present vendor without the device, also when another vendor has it.
        {0x8086, 0x0001, "Intel Corporation", "?", true},
        {0x1042, 0x5601, "Micron", "?", true},
        // Vendors without a row, 0xFFFF included, and one whose ID the list marks as wrong.
        {0x0001, 0x0000, "Unknown Vendor", "", false},
        {0xFFFF, 0xFFFF, "Unknown Vendor", "", false},
        {0x0010, 0x8139, "Unknown Vendor", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendorId << '/' << c.deviceId);
        // Both outputs are written on every call, over whatever the buffers held.
        char vendorText[kNameTextSize];
        char deviceText[kNameTextSize];
        std::memset(vendorText, 'x', sizeof vendorText);
        std::memset(deviceText, 'x', sizeof deviceText);
        EXPECT_EQ(LookupDeviceNames(c.vendorId, c.deviceId, vendorText, deviceText), c.found);
        EXPECT_STREQ(vendorText, c.vendorText);
        EXPECT_STREQ(deviceText, c.deviceText);
    }
}

}  // namespace
