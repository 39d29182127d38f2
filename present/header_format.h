// The texts of the header presentation: "0x" values for the value fields and the
// lines of the hex dump. Pure functions, no windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pci/pci_device_record.h"

namespace present {

// How a value field shows its number: "0x" and upper-case hexadecimal, zero-filled to
// at least two or four digits and never cut.
enum class TextFormat {
    kTwoDigits,   // "0x%02X"
    kFourDigits,  // "0x%04X"
};

std::string FormatValue(std::uint32_t value, TextFormat format);

// The dump shows all 256 bytes as 16 lines of 16, each exactly 51 characters:
// the line's offset, two spaces, then its bytes low offset first, one space apart.
inline constexpr std::size_t kHexDumpLineCount = 16;
inline constexpr std::size_t kHexDumpLineLength = 51;

std::array<std::string, kHexDumpLineCount> FormatHexDump(const PciDeviceRecord& record);

} // namespace present
