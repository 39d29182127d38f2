// Checks on the data of the generated tables.
#include "names/pci_id_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// The rows before the terminating row.
template <typename Row>
std::span<const Row> RowsOf(const Row* table) {
    // The count stops at the row whose vendorId is kTableEnd, so a table must have one or the loop
    // runs past its end. The span leaves that row out, but indices in the span and in the table
    // stay the same.
    std::size_t count = 0;
    while (table[count].vendorId != kTableEnd) ++count;
    return {table, count};
}

const std::span<const VendorEntry> kVendors = RowsOf(VendorTable);
const std::span<const DeviceEntry> kDevices = RowsOf(DeviceTable);

std::string Lowercase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Compares the texts and not the pointers: one side of each comparison is a std::string. The ID
// alone would not do, as 0x1016 has two rows that differ in their names.
bool SameRow(const VendorEntry& a, const VendorEntry& b) {
    return a.vendorId == b.vendorId && std::string(a.shortName) == b.shortName &&
           std::string(a.longName) == b.longName;
}

bool SameRow(const DeviceEntry& a, const DeviceEntry& b) {
    return a.vendorId == b.vendorId && a.deviceId == b.deviceId && std::string(a.chipName) == b.chipName &&
           std::string(a.description) == b.description;
}

// Index of the first row equal to row, or the row count.
template <typename Row>
std::size_t IndexOf(std::span<const Row> rows, const Row& row) {
    // Without a match, find_if returns the end, and the difference is then the row count.
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& other) { return SameRow(other, row); });
    return static_cast<std::size_t>(at - rows.begin());
}

// Indices of the rows, each of which must stand in the table.
template <typename Row>
std::vector<std::size_t> IndicesOf(std::span<const Row> rows, const std::vector<Row>& expected) {
    std::vector<std::size_t> indices;
    for (const Row& row : expected) {
        // A missing row is reported and still takes its place in the result, as the row count, so
        // that result and expected rows keep the same positions.
        indices.push_back(IndexOf(rows, row));
        EXPECT_LT(indices.back(), rows.size()) << "missing row " << std::hex << row.vendorId;
    }
    return indices;
}

TEST(PciIdTables, TerminatingRowsAndTexts) {
    // The span ends just before the terminating row, so its size is the index of that row. Its
    // long name is the text expected for a vendor that is not in the table.
    const VendorEntry& vendorEnd = VendorTable[kVendors.size()];
    EXPECT_STREQ(vendorEnd.shortName, "Unknown");
    EXPECT_STREQ(vendorEnd.longName, "Unknown Vendor");
    for (const VendorEntry& row : kVendors) {
        ASSERT_NE(row.shortName, nullptr);
        ASSERT_NE(row.longName, nullptr);
        EXPECT_NE(row.longName[0], '\0') << std::hex << row.vendorId;
    }
    for (const DeviceEntry& row : kDevices) {
        ASSERT_NE(row.chipName, nullptr);
        ASSERT_NE(row.description, nullptr);
        // One of the two columns may be empty, but a row with neither would name nothing.
        EXPECT_FALSE(row.chipName[0] == '\0' && row.description[0] == '\0')
            << std::hex << row.vendorId << '/' << row.deviceId;
    }
}

TEST(PciIdTables, VendorRowsAscendExceptTheKnownPlaces) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> notAscending;
    for (std::size_t i = 1; i < kVendors.size(); ++i) {
        // Equal neighbours count too, which is how the pair 0x1016, 0x1016 gets into the list.
        // Because of the two known places, a lookup must not rely on strictly rising IDs.
        if (kVendors[i].vendorId <= kVendors[i - 1].vendorId) {
            notAscending.emplace_back(kVendors[i - 1].vendorId, kVendors[i].vendorId);
        }
    }
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {{0x1016, 0x1016}, {0x12F9, 0x12F8}};
    EXPECT_EQ(notAscending, expected);
}

TEST(PciIdTables, NoRowsForWrongOrIllegalVendorIds) {
    for (const VendorEntry& row : kVendors) {
        EXPECT_NE(row.vendorId, 0x0001);
        // Lowercase makes the search find the mark in any spelling, such as "Wrong ID".
        EXPECT_EQ(Lowercase(row.longName).find("wrong id"), std::string::npos) << row.longName;
        EXPECT_EQ(Lowercase(row.longName).find("illegal"), std::string::npos) << row.longName;
    }
}

TEST(PciIdTables, DeviceGroupsAscendAndHaveVendorRows) {
    std::set<std::uint16_t> vendorIds;
    for (const VendorEntry& row : kVendors) vendorIds.insert(row.vendorId);
    std::map<std::pair<std::uint16_t, std::uint16_t>, int> rowsPerKey;
    for (std::size_t i = 0; i < kDevices.size(); ++i) {
        const DeviceEntry& row = kDevices[i];
        if (i > 0) {
            // Equal IDs are allowed, as a vendor has many devices. An order that never falls keeps
            // the rows of each vendor together in one group. The device IDs within a group are not
            // held to any order here.
            ASSERT_GE(row.vendorId, kDevices[i - 1].vendorId) << "row " << i;
        }
        EXPECT_TRUE(vendorIds.count(row.vendorId)) << std::hex << row.vendorId;
        // A new key starts at 0, so each count is the number of rows with that vendor and device.
        ++rowsPerKey[{row.vendorId, row.deviceId}];
    }
    std::vector<std::pair<std::uint16_t, std::uint16_t>> duplicates;
    // The map runs in key order, so the duplicates come out sorted, wherever they stand in the
    // table.
    for (const auto& [key, count] : rowsPerKey) {
        if (count > 1) duplicates.push_back(key);
    }
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {{0x1042, 0x1000}, {0x11FE, 0x0001}};
    EXPECT_EQ(duplicates, expected);
}

// The reference lists rows in table order and not by ID, so 0x12F9 comes before 0x12F8. Other rows
// may stand between them, except where the checks on neighbours forbid it.
TEST(PciIdTables, ReferenceVendorRowsStandInOrder) {
    const std::vector<VendorEntry> reference = {
        {0x003D, "Lockheed Martin", "Lockheed Martin Corp"},
        {0x0E11, "Compaq", "Compaq"},
        {0x1000, "SYM", "Symbios Logic Inc."},
        {0x1002, "ATI", "ATI Technologies"},
        {0x1016, "ICL", "ICL Personal Systems"},
        {0x1016, "Fujitsu ICL", "Fujitsu ICL Computers"},
        {0x12F9, "FFT", "FourFold Technologies"},
        {0x12F8, "Electronic-Design", "Electronic-Design GmbH"},
        {0x8086, "Intel", "Intel Corporation"},
        {0xE159, "Tiger Jet", "Tiger Jet Network Inc"},
        {0xEDD8, "ARC", "ARC Logic"},
    };
    const std::vector<std::size_t> at = IndicesOf(kVendors, reference);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The order of these two decides a name: the first match wins, so 0x1016 must meet "ICL
    // Personal Systems" before "Fujitsu ICL Computers".
    EXPECT_EQ(at[5], at[4] + 1);  // the two rows of 0x1016
    EXPECT_EQ(at[7], at[6] + 1);  // 0x12F9 directly before 0x12F8
}

TEST(PciIdTables, ReferenceDeviceRowsStandInOrder) {
    const std::vector<DeviceEntry> reference = {
        {0x0E11, 0x0001, "EISA Bridge", ""},
        {0x0E11, 0x0002, "ISA Bridge", ""},
        {0x0E11, 0x1000, "", "Triflex/PCI CPU Bridge"},
        {0x0E11, 0x2000, "", "Triflex/PCI CPU Bridge"},
        {0x1000, 0x0001, "53C810", "Fast/Narrow SCSI I/O Controller"},
        {0x1031, 0x5607, "", "video in and out with motion jpeg compr"},
        {0x1031, 0x5601, "36050", ""},
        {0x1042, 0x1000, "FDC 37C665", "EIDE/RZ1000"},
        {0x1042, 0x1000, "RZ1000", "IDE Controller"},
        {0x11FE, 0x0001, "RP80CTA", ""},
        {0x11FE, 0x0001, "RP32INTF", ""},
    };
    const std::vector<std::size_t> at = IndicesOf(kDevices, reference);
    ASSERT_TRUE(std::is_sorted(at.begin(), at.end()));
    // Row 0 has no row before it and is tested first, so that the index i - 1 is never formed for
    // it.
    const auto firstOfGroup = [](std::size_t i) {
        return i == 0 || kDevices[i - 1].vendorId != kDevices[i].vendorId;
    };
    EXPECT_TRUE(firstOfGroup(at[0]));
    EXPECT_EQ(at[1], at[0] + 1);
    EXPECT_TRUE(firstOfGroup(at[4]));
    EXPECT_EQ(at[6], at[5] + 1);   // 0x5607 directly before 0x5601
    // With the FDC 37C665 row first, a lookup of 0x1042/0x1000 ends there and never reaches the
    // RZ1000 row.
    EXPECT_EQ(at[8], at[7] + 1);   // the two rows of 0x1042/0x1000
    EXPECT_TRUE(firstOfGroup(at[9]));
    // Two other rows stand between the two for 0x11FE/0x0001, so duplicates need not be
    // neighbours. RP80CTA opens the group and is the one a lookup returns.
    EXPECT_EQ(at[10], at[9] + 3);  // the fourth row of the 0x11FE group
}

}  // namespace
