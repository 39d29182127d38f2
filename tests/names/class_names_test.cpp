/*
 * Checks how a PCI base class and subclass turn into two texts, and the table behind them. The
 * first test calls LookupClassNames with numbers inside a row, beyond its end and in base classes
 * that have no name. The second reads ClassNameTable directly and holds it to its form: the names
 * of a row fill its first slots without a gap, and the slots after its count are null.
 */
#include "names/class_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LookupClassNames, NamesFromRowsAndFixedTexts) {
    struct Case {
        std::uint8_t baseClass, subClass;
        const char* baseClassText;
        const char* subclassText;
    };
    const Case cases[] = {
        {0x11, 0x00, "Unknown", "Unknown"},
        {0xFF, 0x01, "Unknown", "Unknown"},
        {0x10, 0x01, "En/Decrypt", "Entertainment"},
        {0x10, 0x10, "En/Decrypt", "Other"},
        {0x00, 0x00, "Old", "non-Vga"},
        {0x00, 0x01, "Old", "Vga"},
        {0x01, 0x05, "Mass Storage", "Other"},
        {0x01, 0x80, "Mass Storage", "Other"},
        {0x06, 0x09, "Bridge", "Other"},
        {0x06, 0x04, "Bridge", "PCI-PCI"},
        // Processors: the row holds 0x00 to 0x05, three more numbers stand beyond it.
        {0x0B, 0x03, "Processors", "Alpha"},
        {0x0B, 0x10, "Processors", "Alpha"},
        {0x0B, 0x04, "Processors", "PowerPC"},
        {0x0B, 0x20, "Processors", "PowerPC"},
        {0x0B, 0x05, "Processors", "Co-processor"},
        {0x0B, 0x40, "Processors", "Coprocessor"},
        {0x0B, 0x06, "Processors", "Other"},
        {0x0B, 0x30, "Processors", "Other"},
        {0x0B, 0xFF, "Processors", "Other"},
        // Beyond rows without an "Other" entry of their own.
        {0x0C, 0x05, "Serial Bus", "SMBus"},
        {0x0C, 0x80, "Serial Bus", "Other"},
        {0x0E, 0x01, "Intelligent I/O", "FIFO"},
        {0x0E, 0x10, "Intelligent I/O", "Other"},
        {0x0F, 0x00, "Satellite Communications", "TV"},
        {0x0F, 0x04, "Satellite Communications", "Other"},
        {0x0D, 0x02, "Wireless Controller", "RF Controller"},
        {0x0D, 0x10, "Wireless Controller", "Other"},
    };
    for (const Case& c : cases) {
        // The braces turn the bytes into int, as a std::uint8_t would be printed as a character.
        // The case 0x0B, 0x40 reads "b/40".
        SCOPED_TRACE(testing::Message() << std::hex << int{c.baseClass} << '/' << int{c.subClass});
        // Both start as null, so an output that the lookup leaves unset fails the comparison.
        const char* baseClassText = nullptr;
        const char* subclassText = nullptr;
        LookupClassNames(c.baseClass, c.subClass, baseClassText, subclassText);
        EXPECT_STREQ(baseClassText, c.baseClassText);
        EXPECT_STREQ(subclassText, c.subclassText);
    }
}

TEST(ClassNameTable, EachRowHoldsExactlyItsCountOfNames) {
    for (std::size_t base = 0; base < kBaseClassCount; ++base) {
        SCOPED_TRACE(base);
        const unsigned count = ClassNameTable.subclassCounts[base];
        ASSERT_LE(count, kSubclassSlots);
        EXPECT_NE(ClassNameTable.baseClassNames[base], nullptr);
        for (std::size_t slot = 0; slot < kSubclassSlots; ++slot) {
            // With a count of 6, slots 0 to 5 must hold names and the slots from 6 on must be
            // null. This catches a gap inside the row as well as a name that the count leaves out.
            EXPECT_EQ(ClassNameTable.subclassNames[base][slot] != nullptr, slot < count) << "slot " << slot;
        }
    }
}

}  // namespace
