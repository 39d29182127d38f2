// The device list of the main window: one entry per record of the snapshot.
#pragma once

#include "pci/pci_device_record.h"
#include "platform/win/types.h"

namespace ui {

// Appends "(bus) device/function" for each record in order, every number in
// unsigned decimal, each entry carrying its record's index; a record the list
// refuses gets no entry and the others keep theirs. Then selects entry `current`.
void ListDevices(HWND deviceList, const PciDeviceRecord* devices, DWORD count, DWORD current);

// Whether two snapshots hold the same functions in the same order: their lists are
// the same.
bool ListsTheSameFunctions(const PciDeviceRecord* before, DWORD beforeCount, const PciDeviceRecord* after,
                           DWORD afterCount);

} // namespace ui
