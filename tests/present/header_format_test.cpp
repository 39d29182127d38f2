/*
 * Pins down the exact text of single values and of the hex dump. Values are checked against a
 * table of literals; the dump is checked with one record whose bytes differ and one filled with
 * 0xFF, which covers offsets, byte order and line length.
 */
#include "present/header_format.h"

#include <gtest/gtest.h>

#include "tests/present/fixture_records.h"

namespace {

using present::FormatValue;
using present::TextFormat;

// The digit count is a minimum: 7 is padded to "0x0007", while 0x000C0002 needs five digits and
// gets them.
TEST(FormatValue, ZeroFillsToTheMinimumDigitsAndNeverCuts) {
    const struct {
        std::uint32_t value;
        TextFormat format;
        const char* text;
    } cases[] = {
        {0x8086, TextFormat::kFourDigits, "0x8086"},
        {7, TextFormat::kFourDigits, "0x0007"},
        {0, TextFormat::kFourDigits, "0x0000"},
        {11, TextFormat::kFourDigits, "0x000B"},             // a byte at 0x3C-0x3F
        {0x0000E001, TextFormat::kFourDigits, "0xE001"},     // upper half zero: four digits
        {0x000C0002, TextFormat::kFourDigits, "0xC0002"},    // five digits, no leading zero
        {0xF0000008, TextFormat::kFourDigits, "0xF0000008"},
        {0xFFFFFFFF, TextFormat::kFourDigits, "0xFFFFFFFF"},
        {32, TextFormat::kTwoDigits, "0x20"},
        {6, TextFormat::kTwoDigits, "0x06"},
        {0xFF, TextFormat::kTwoDigits, "0xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.format), c.text) << std::hex << c.value;
    }
}

TEST(FormatHexDump, ShowsFieldsLowByteFirstAfterTheOffset) {
    const auto lines = present::FormatHexDump(HostBridgeRecord());
    EXPECT_EQ(lines[0], "00  86 80 37 12 06 00 80 02 02 00 00 06 00 20 00 00");
    EXPECT_EQ(lines[15], "F0  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(FormatHexDump, AllOnesGivesSixteenLinesOfSixteenBytes) {
    const char* const offsets[] = {"00", "10", "20", "30", "40", "50", "60", "70",
                                   "80", "90", "A0", "B0", "C0", "D0", "E0", "F0"};
    const auto lines = present::FormatHexDump(AllOnesRecord());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], std::string(offsets[i]) + "  FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
        // Two offset digits, two spaces, 32 hex digits and 15 separators make 51 characters.
        EXPECT_EQ(lines[i].size(), present::kHexDumpLineLength);
    }
}

} // namespace
