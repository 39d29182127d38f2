// Fills the hex dump of form 102 with the record's whole configuration space.
#pragma once

#include "pci/pci_device_record.h"
#include "platform/win/types.h"

namespace present {

// Gives list box 1049 `dumpFont` (a null font leaves the system's default; no
// immediate redraw), empties it and adds the 16 lines of the dump.
void ShowHexDump(HWND dialog, const PciDeviceRecord& record, HFONT dumpFont);

} // namespace present
