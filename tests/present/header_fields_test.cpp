/*
 * Checks the field tables against known records, without opening a form. Each row of the case
 * table names a fixture, a field and the expected view, and one loop compares text and indicators
 * together. A second test varies only the interrupt pin byte to tie each pin to its indicator.
 */
#include <gtest/gtest.h>

#include <set>

#include "form/control_ids.h"
#include "tests/present/field_view.h"
#include "tests/present/fixture_records.h"

namespace {

// The fixture is held as a function, so its record is built when the row is tested and not while
// the table is initialised.
struct FieldCase {
    PciDeviceRecord (*record)();
    int control;
    FieldView expected;
};

// Indicators are compared as whole sets, so an extra one fails as surely as a missing one. Status
// 0x0280 has bits 7 and 9 set: bit 7 is back-to-back, and bits 10-9 read 01b, medium timing. In a
// register, bit 0 selects I/O and rules out the memory indicators, which is why all ones lights
// I/O alone. Otherwise bits 2-1 give the type and bit 3 prefetch: 0xF0000008 has type 00b and bit
// 3 set, so 32-bit and prefetchable.
const FieldCase kFieldCases[] = {
    {HostBridgeRecord, IDC_VENDOR_ID, {"0x8086", {}}},
    {HostBridgeRecord, IDC_DEVICE_ID, {"0x1237", {}}},
    {HostBridgeRecord, IDC_STATUS, {"0x0280", {IDC_STATUS_MED, IDC_STATUS_B2B}}},
    {AllZeroRecord, IDC_STATUS, {"0x0000", {IDC_STATUS_FAST}}},
    {AssortedRecord, IDC_STATUS, {"0x0400", {IDC_STATUS_SLOW}}},
    {PinFiveRecord, IDC_STATUS, {"0x0600", {IDC_STATUS_MED, IDC_STATUS_SLOW}}},
    {AllOnesRecord, IDC_STATUS,
     {"0xFFFF", {IDC_STATUS_PE, IDC_STATUS_SE, IDC_STATUS_MA, IDC_STATUS_TA, IDC_STATUS_SA, IDC_STATUS_MED,
                 IDC_STATUS_SLOW, IDC_STATUS_DP, IDC_STATUS_B2B}}},
    {AssortedRecord, IDC_COMMAND, {"0x0007", {IDC_COMMAND_IO, IDC_COMMAND_MEM, IDC_COMMAND_BUSM}}},
    {HostBridgeRecord, IDC_BASE_CLASS, {"0x06", {}}},
    {BridgeRecord, IDC_SUB_CLASS, {"0x04", {}}},
    {AssortedRecord, IDC_CACHE_LINE, {"0x08", {}}},
    {AssortedRecord, IDC_LATENCY, {"0x20", {}}},
    {BridgeRecord, IDC_PROG_IF, {"0x01", {}}},
    {BridgeRecord, IDC_REVISION_ID, {"0xA1", {}}},
    {AllOnesRecord, IDC_BIST, {"0xFF", {}}},
    // Base address registers, each decoded on its own.
    {AssortedRecord, IDC_BAR0, {"0xE001", {IDC_BAR0_IO}}},
    {AssortedRecord, IDC_BAR1, {"0xF0000008", {IDC_BAR1_PREFETCH, IDC_BAR1_32}}},
    {AssortedRecord, IDC_BAR2, {"0xC0002", {IDC_BAR2_1MB}}},
    {AssortedRecord, IDC_BAR3, {"0xFE000004", {IDC_BAR3_64}}},
    {AssortedRecord, IDC_BAR4, {"0x0000", {IDC_BAR4_32}}},  // upper half of the 64-bit pair
    {AssortedRecord, IDC_BAR5, {"0xD0000006", {}}},         // memory type 11b
    {AllOnesRecord, IDC_BAR5, {"0xFFFFFFFF", {IDC_BAR5_IO}}},
    // A bridge's bus numbers and windows, read as registers 2 to 5.
    {BridgeRecord, IDC_BAR2, {"0x40030200", {IDC_BAR2_32}}},
    {BridgeRecord, IDC_BAR3, {"0x228001F1", {IDC_BAR3_IO}}},
    {BridgeRecord, IDC_BAR4, {"0xFEF0FEF0", {IDC_BAR4_32}}},
    {BridgeRecord, IDC_BAR5, {"0x1FFF1", {IDC_BAR5_IO}}},
    {BridgeRecord, IDC_RESERVED_34, {"0x0050", {}}},
    {BridgeRecord, IDC_RESERVED_38, {"0xD0001", {}}},
    {AllOnesRecord, IDC_RESERVED_28, {"0xFFFFFFFF", {}}},
    {AllOnesRecord, IDC_RESERVED_2C, {"0xFFFFFFFF", {}}},
    {AssortedRecord, IDC_ROM_ADDRESS, {"0xC0001", {IDC_ROM_ENABLE}}},
    {PinFiveRecord, IDC_ROM_ADDRESS, {"0xC0000", {}}},
    {AllZeroRecord, IDC_ROM_ADDRESS, {"0x0000", {}}},
    // The bytes at 0x3C to 0x3F take four digits.
    {AssortedRecord, IDC_INTERRUPT_LINE, {"0x000B", {}}},
    {AssortedRecord, IDC_INTERRUPT_PIN, {"0x0001", {IDC_PIN_A}}},
    {BridgeRecord, IDC_MIN_GNT, {"0x0002", {}}},
    {AllOnesRecord, IDC_MAX_LAT, {"0x00FF", {}}},
    {AllZeroRecord, IDC_INTERRUPT_PIN, {"0x0000", {}}},
    {PinFiveRecord, IDC_INTERRUPT_PIN, {"0x0005", {}}},
    {AllOnesRecord, IDC_INTERRUPT_PIN, {"0x00FF", {}}},
};

TEST(HeaderFields, EachFieldShowsItsTextAndIndicators) {
    for (const FieldCase& c : kFieldCases) {
        EXPECT_EQ(ViewField(c.record(), c.control), c.expected) << "field " << c.control;
    }
}

TEST(HeaderFields, PinsOneToFourTurnOnTheirOwnIndicatorAlone) {
    const int pins[] = {IDC_PIN_A, IDC_PIN_B, IDC_PIN_C, IDC_PIN_D};
    // Pin 0 means that no interrupt pin is used, so counting starts at 1 and the array index is
    // pin - 1.
    for (std::uint32_t pin = 1; pin <= 4; ++pin) {
        PciDeviceRecord record = AllZeroRecord();
        // All other bytes stay zero, so the pin value alone can light an indicator.
        record.configSpace[pci_header::kInterruptPin] = static_cast<std::uint8_t>(pin);
        EXPECT_EQ(ViewField(record, IDC_INTERRUPT_PIN).on, std::set<int>{pins[pin - 1]}) << pin;
    }
}

} // namespace
