// Shows one PCI function's header in form 102.
#pragma once

#include "pci/pci_device_record.h"
#include "platform/win/types.h"

namespace present {

// Writes every value field, name and indicator of the form from `record`, so that
// nothing of the record shown before remains, and ends with the hex dump.
void ShowDevice(HWND dialog, const PciDeviceRecord& record, HFONT dumpFont);

} // namespace present
