/*
 * Builds the records used by the presentation tests. Each fixture passes a hex listing to one
 * parser, which lays the bytes down from offset 0 over a prefilled configuration space. Every call
 * returns a fresh record, so a test may change its copy freely.
 */
#include "tests/present/fixture_records.h"

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

PciDeviceRecord RecordFromHex(std::string_view bytes, std::uint8_t fill) {
    PciDeviceRecord record{};
    std::memset(record.configSpace, fill, sizeof record.configSpace);
    std::istringstream in{std::string(bytes)};
    std::size_t offset = 0;
    unsigned byte = 0;
    while (in >> std::hex >> byte) {
        // The bounds check comes before the store, so one byte too many throws instead of writing
        // past the array. Reading into an unsigned rather than a byte type makes the stream parse
        // numbers, and lets a token such as "100" arrive as 256 and be refused.
        if (offset == sizeof record.configSpace || byte > 0xFF) {
            throw std::invalid_argument("not a configuration space: " + std::string(bytes));
        }
        record.configSpace[offset++] = static_cast<std::uint8_t>(byte);
    }
    // Extraction stops at the end of the text or at a token like "zz"; only the first sets eof.
    if (!in.eof()) {
        throw std::invalid_argument("not hexadecimal bytes: " + std::string(bytes));
    }
    return record;
}

PciDeviceRecord HostBridgeRecord() {
    return RecordFromHex("86 80 37 12 06 00 80 02 02 00 00 06 00 20 00 00");
}

PciDeviceRecord AssortedRecord() {
    return RecordFromHex("86 80 37 12 07 00 00 04 02 00 00 06 08 20 00 00"
                         " 01 e0 00 00 08 00 00 f0 02 00 0c 00 04 00 00 fe"
                         " 00 00 00 00 06 00 00 d0 00 00 00 00 00 00 00 00"
                         " 01 00 0c 00 00 00 00 00 00 00 00 00 0b 01 00 00");
}

PciDeviceRecord BridgeRecord() {
    return RecordFromHex("86 80 4e 24 07 01 10 00 a1 01 04 06 10 00 01 00"
                         " 00 00 00 00 00 00 00 00 00 02 03 40 f1 01 80 22"
                         " f0 fe f0 fe f1 ff 01 00 00 00 00 00 00 00 00 00"
                         " 00 00 00 00 50 00 00 00 01 00 0d 00 0b 01 02 00");
}

PciDeviceRecord PinFiveRecord() {
    return RecordFromHex("86 80 37 12 02 00 00 06 00 00 00 03 00 00 00 00"
                         " 0c 00 00 e0 00 00 00 00 00 00 00 00 00 00 00 00"
                         " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                         " 00 00 0c 00 00 00 00 00 00 00 00 00 0a 05 00 00");
}

// With no bytes listed, the fill value remains in the whole space.
PciDeviceRecord AllOnesRecord() { return RecordFromHex("", 0xFF); }

PciDeviceRecord AllZeroRecord() { return RecordFromHex(""); }

std::vector<PciDeviceRecord> AllFixtureRecords() {
    return {HostBridgeRecord(), AssortedRecord(), BridgeRecord(),
            PinFiveRecord(),    AllOnesRecord(),  AllZeroRecord()};
}
