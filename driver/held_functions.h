// The functions a source holds at one moment, each with exactly the configuration
// bytes it holds, kept side by side in one block: a few bytes of bookkeeping per
// function beside the bytes themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "driver/page_buffer.h"
#include "driver/pci_function_name.h"
#include "platform/driver_api/pci_devices_request.h"

// One function's whole configuration space, as much as a source holds of it.
using ConfigSpace = std::array<std::uint8_t, PCI_CONFIG_MAX_SIZE>;

struct HeldFunction {
    std::size_t offset;       // of its first byte in HeldFunctions::bytes
    std::uint32_t busNumber;  // the record's numbers
    std::uint16_t size;       // bytes held, 1 to 4096
    std::uint8_t slotNumber;

    PciFunctionAddress Address() const { return PciFunctionAddress::FromRecordNumbers(busNumber, slotNumber); }
};

struct HeldFunctions {
    std::vector<HeldFunction> functions;  // in the order of domain, bus, device and function
    PageBuffer bytes;

    const std::uint8_t* BytesOf(const HeldFunction& function) const { return bytes.data() + function.offset; }
    // Function `index` as a record: the first 256 bytes held, zero past them.
    void CopyRecord(std::size_t index, PciDeviceRecord& record) const;
    // Writes every function's record to `output` (any alignment), the function whose
    // bytes come last first, and gives the memory of the bytes back to the system as
    // it goes, so that the records and the bytes are never both whole at once, in
    // whatever order the bytes lie. Holds nothing afterwards.
    void MoveRecordsTo(std::uint8_t* output);
    // The function at `address`; null when it is not held.
    const HeldFunction* Find(const PciFunctionAddress& address) const;
};
