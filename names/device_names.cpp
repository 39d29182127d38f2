#include "names/device_names.h"

#include "names/name_text.h"
#include "names/pci_id_tables.h"

namespace {

// The first row for vendorId, or the terminating row when there is none; the
// terminating row's own ID is never compared.
const VendorEntry& FindVendor(std::uint16_t vendorId) {
    const VendorEntry* row = VendorTable;
    while (row->vendorId != kTableEnd && row->vendorId != vendorId) ++row;
    return *row;
}

// The first row for the pair, or null. A vendor's rows stand together, so the walk
// ends with the vendor's group.
const DeviceEntry* FindDevice(std::uint16_t vendorId, std::uint16_t deviceId) {
    const DeviceEntry* row = DeviceTable;
    while (row->vendorId != kTableEnd && row->vendorId != vendorId) ++row;
    for (; row->vendorId == vendorId && row->vendorId != kTableEnd; ++row) {
        if (row->deviceId == deviceId) return row;
    }
    return nullptr;
}

}  // namespace

bool LookupDeviceNames(std::uint16_t vendorId, std::uint16_t deviceId, char* vendorText,
                       char* deviceText) {
    const VendorEntry& vendor = FindVendor(vendorId);
    // The terminating row names every vendor that has no row of its own.
    WriteNameText(vendorText, {vendor.longName});
    if (vendor.vendorId == kTableEnd) {
        WriteNameText(deviceText, {});
        return false;
    }
    if (const DeviceEntry* device = FindDevice(vendorId, deviceId)) {
        WriteNameText(deviceText, {device->chipName, " ", device->description});
    } else {
        WriteNameText(deviceText, {"?"});
    }
    return true;
}
