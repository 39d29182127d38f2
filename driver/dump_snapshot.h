// One snapshot read from a saved dump: the text of `lspci -x` to `-xxxx`, with or
// without domains and descriptive lines, which is also the form the viewer saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver_api/pci_devices_request.h"

// Reads every function of the dump file at `path` into `records`, in the order of
// domain, bus, device and function; configuration bytes the dump does not hold are
// zero. The file is all or nothing: when it cannot be read, holds no function or is
// damaged anywhere, a note on standard error names the file (and the line) and what
// is wrong, and `records` is left empty. Returns a Windows error code: the file's
// own failure to open or read, else kStatusInvalidData for a damaged file.
std::uint32_t TakeDumpSnapshot(const std::string& path, std::vector<PciDeviceRecord>& records);
