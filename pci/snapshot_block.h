// The zero-filled block that holds a snapshot's records.
#pragma once

#include "pci/pci_device_record.h"
#include "platform/win/types.h"

namespace pci {

// Room for `count` records, every byte zero; null when memory is short.
PciDeviceRecord* AllocateSnapshot(DWORD count);
// Frees a block from AllocateSnapshot; null is ignored.
void FreeSnapshot(PciDeviceRecord* devices);

} // namespace pci
