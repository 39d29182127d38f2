// Building the rows of the vendor and device tables from a pci.ids list and a set
// of reference rows that stand in the tables as given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/pciids/pci_ids_list.h"

struct VendorRow {
    std::uint16_t vendorId;
    std::string shortName;
    std::string longName;
};

struct DeviceRow {
    std::uint16_t vendorId;
    std::uint16_t deviceId;
    std::string chipName;
    std::string description;
};

// A device row that stands in its vendor's group in place of the list's row for
// the same IDs. Without `after` it takes that row's place in ascending order; with
// it, it stands after the group's rows up to device ID `after`.
struct ReferenceDevice {
    DeviceRow row;
    std::optional<std::uint16_t> after = std::nullopt;
};

// Reference rows replace every list row with the same key and keep their own
// relative order; rows with one key stand next to each other. Vendor rows stand
// where their IDs place them in ascending order; a row whose ID is below that of
// the reference row before it stands directly after that row.
struct ReferenceRows {
    std::vector<VendorRow> vendors;
    std::vector<ReferenceDevice> devices;
};

// The rows before the terminating rows, which the source writer adds.
struct IdTables {
    std::vector<VendorRow> vendors;
    std::vector<DeviceRow> devices;
};

// Vendors that the list marks as wrong or illegal IDs, 0xFFFF and their devices
// get no rows. A device name whose first word holds a digit is split into that
// part number (chipName) and the rest (description); other names are descriptions.
// Fails, with error set, when a device row's vendor would have no vendor row.
bool BuildIdTables(const PciIdsList& list, const ReferenceRows& reference, IdTables& tables,
                   std::string& error);
