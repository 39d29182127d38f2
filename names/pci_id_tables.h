// The built-in tables of PCI vendor and device identifiers. Both end with a row
// whose vendor ID is kTableEnd and carry no row count: readers walk them in table
// order up to that row. Every text is a NUL-terminated string (UTF-8 bytes) of
// static lifetime; a column without a name holds the empty text, never a null.
#pragma once

#include <cstdint>

struct VendorEntry {
    std::uint16_t vendorId;
    const char* shortName;  // abbreviated name, shown nowhere
    const char* longName;   // the vendor text
};

struct DeviceEntry {
    std::uint16_t vendorId;
    std::uint16_t deviceId;
    const char* chipName;     // chip or part designation, may be empty
    const char* description;  // what the device is, may be empty
};

inline constexpr std::uint16_t kTableEnd = 0xFFFF;

// Ascending by vendor ID, with the exceptions that first-match lookups rely on:
// vendor 0x1016 has two rows and 0x12F9 stands directly before 0x12F8. The last
// row is {kTableEnd, "Unknown", "Unknown Vendor"}.
extern const VendorEntry VendorTable[];

// Each vendor's rows stand together, the groups in ascending vendor order.
// 0x1042/0x1000 and 0x11FE/0x0001 have two rows each.
extern const DeviceEntry DeviceTable[];
