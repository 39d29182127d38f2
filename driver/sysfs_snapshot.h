// One snapshot of the configuration space of every PCI function in sysfs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver_api/pci_devices_request.h"

// Reads `root`/devices/DDDD:BB:DD.F/config of every function into `records`, in the
// order of domain, bus, device and function. Each file is read once, at most 256
// bytes; what a short read leaves is zero. Entries that name no function, functions
// whose configuration cannot be opened, read or reads as empty, and functions whose
// domain the bus number cannot hold (with a note on standard error) are left out.
// Returns a Windows error code: the directory's failure when it cannot be listed.
std::uint32_t TakeSysfsSnapshot(const std::string& root, std::vector<PciDeviceRecord>& records);
