// Taking the snapshot of the machine's PCI functions from the configuration-space
// driver and listing them in the device list.
#pragma once

#include "pci/pci_device_record.h"
#include "platform/win/types.h"

namespace pci {

// Opens the driver's device (installing and starting the driver when it cannot be
// opened), asks for the count and then for every record, and adds one entry
// "(bus) device/function" per record to the combo box `deviceList`, each carrying its
// record's index; then selects entry `current`. The block goes to `devices` (free it
// with FreeSnapshot) and stays there on every path once allocated; the count goes to
// `count`. Shows no message of its own; false when there is no snapshot to show.
bool QueryDevices(HWND deviceList, PciDeviceRecord*& devices, DWORD& count, DWORD current);

} // namespace pci
