// The driver's sources of configuration data, side by side behind one table: the
// kernel's sysfs tree of the live machine, and a saved dump file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver_api/pci_devices_request.h"

struct SnapshotSource {
    const char* name;
    // Reads the records from the tree or file at `path`; a Windows error code.
    std::uint32_t (*takeSnapshot)(const std::string& path, std::vector<PciDeviceRecord>& records);
    // A saved file does not change while it is shown: it is read once, when the
    // driver starts, so that a damaged one fails the start. A live tree is read
    // afresh for every handle.
    bool readOnce;
};

inline constexpr char kSysfsSourceName[] = "sysfs";
inline constexpr char kDumpSourceName[] = "dump";

// The source of that name; null for any other name.
const SnapshotSource* FindSnapshotSource(const std::string& name);
