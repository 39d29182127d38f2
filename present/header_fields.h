// The fields of form 102: which configuration-space field each value field shows, in
// which text, and which indicators are decoded from it. Every header is read through
// the layout of the ordinary (type 0) header, whatever its header-type byte says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "form/control_ids.h"
#include "pci/pci_device_record.h"
#include "present/header_format.h"

namespace present {

// An indicator is on when the bits of its field under `mask` equal `value`.
struct Indicator {
    int control;
    std::uint32_t mask;
    std::uint32_t value;
};

constexpr bool IsOn(const Indicator& indicator, std::uint32_t fieldValue) {
    return (fieldValue & indicator.mask) == indicator.value;
}

enum class FieldWidth { kByte, kWord, kDword };

struct HeaderField {
    int control;
    std::size_t offset;
    FieldWidth width;
    TextFormat format;
    std::span<const Indicator> indicators;  // decoded from this field, set right after its text
};

constexpr std::uint32_t ReadField(const PciDeviceRecord& record, const HeaderField& field) {
    switch (field.width) {
    case FieldWidth::kByte: return ConfigByte(record, field.offset);
    case FieldWidth::kWord: return ConfigWord(record, field.offset);
    case FieldWidth::kDword: return ConfigDword(record, field.offset);
    }
    return 0;
}

namespace detail {
constexpr Indicator Bit(int control, unsigned bit) { return {control, 1u << bit, 1u << bit}; }
} // namespace detail

// Status register (0x06), in the order they are set. The DEVSEL timing (bits 10-9)
// takes three indicators; "Med" and "Slow" each test their own bit, so the reserved
// code 11b turns both on.
inline constexpr std::array<Indicator, 10> kStatusIndicators = {{
    detail::Bit(IDC_STATUS_PE, 15),  // detected parity error
    detail::Bit(IDC_STATUS_SE, 14),  // signaled system error
    detail::Bit(IDC_STATUS_MA, 13),  // received master abort
    detail::Bit(IDC_STATUS_TA, 12),  // received target abort
    detail::Bit(IDC_STATUS_SA, 11),  // signaled target abort
    {IDC_STATUS_FAST, 0x0600, 0x0000},
    detail::Bit(IDC_STATUS_MED, 9),
    detail::Bit(IDC_STATUS_SLOW, 10),
    detail::Bit(IDC_STATUS_DP, 8),   // data parity detected
    detail::Bit(IDC_STATUS_B2B, 7),  // fast back-to-back capable
}};

// Command register (0x04), in the order they are set.
inline constexpr std::array<Indicator, 10> kCommandIndicators = {{
    detail::Bit(IDC_COMMAND_B2B, 9),
    detail::Bit(IDC_COMMAND_SERR, 8),
    detail::Bit(IDC_COMMAND_WAIT, 7),
    detail::Bit(IDC_COMMAND_PE, 6),
    detail::Bit(IDC_COMMAND_VGA, 5),
    detail::Bit(IDC_COMMAND_MWI, 4),
    detail::Bit(IDC_COMMAND_SPC, 3),
    detail::Bit(IDC_COMMAND_BUSM, 2),
    detail::Bit(IDC_COMMAND_MEM, 1),
    detail::Bit(IDC_COMMAND_IO, 0),
}};

// Each base address register is decoded on its own, the upper half of a 64-bit pair
// included: "I/O", "PreFetch", "32", "1MB" and "64", in that order.
inline constexpr std::size_t kBarIndicatorCount = 5;
inline constexpr std::array<int, kBarIndicatorCount> kBarIndicatorControls[pci_header::kBaseAddressCount] = {
    {IDC_BAR0_IO, IDC_BAR0_PREFETCH, IDC_BAR0_32, IDC_BAR0_1MB, IDC_BAR0_64},
    {IDC_BAR1_IO, IDC_BAR1_PREFETCH, IDC_BAR1_32, IDC_BAR1_1MB, IDC_BAR1_64},
    {IDC_BAR2_IO, IDC_BAR2_PREFETCH, IDC_BAR2_32, IDC_BAR2_1MB, IDC_BAR2_64},
    {IDC_BAR3_IO, IDC_BAR3_PREFETCH, IDC_BAR3_32, IDC_BAR3_1MB, IDC_BAR3_64},
    {IDC_BAR4_IO, IDC_BAR4_PREFETCH, IDC_BAR4_32, IDC_BAR4_1MB, IDC_BAR4_64},
    {IDC_BAR5_IO, IDC_BAR5_PREFETCH, IDC_BAR5_32, IDC_BAR5_1MB, IDC_BAR5_64},
};

namespace detail {
struct BitPattern {
    std::uint32_t mask;
    std::uint32_t value;
};

// Memory type 11b matches none of the three types.
inline constexpr BitPattern kBarKinds[kBarIndicatorCount] = {
    {0x1, 0x1},  // "I/O": I/O space
    {0x9, 0x8},  // "PreFetch": prefetchable memory
    {0x7, 0x0},  // "32": memory type 00b, anywhere in 32-bit space
    {0x7, 0x2},  // "1MB": memory type 01b, below 1 MB
    {0x7, 0x4},  // "64": memory type 10b, anywhere in 64-bit space
};

constexpr auto MakeBarIndicators() {
    std::array<std::array<Indicator, kBarIndicatorCount>, pci_header::kBaseAddressCount> indicators{};
    for (std::size_t n = 0; n < pci_header::kBaseAddressCount; ++n) {
        for (std::size_t kind = 0; kind < kBarIndicatorCount; ++kind) {
            indicators[n][kind] = {kBarIndicatorControls[n][kind], kBarKinds[kind].mask, kBarKinds[kind].value};
        }
    }
    return indicators;
}
} // namespace detail

inline constexpr auto kBarIndicators = detail::MakeBarIndicators();

// Bit 0 of the expansion ROM base address (0x30).
inline constexpr std::array<Indicator, 1> kRomIndicators = {{detail::Bit(IDC_ROM_ENABLE, 0)}};

// Interrupt pin (0x3D): 1 to 4 are INTA# to INTD#; 0 and every other value turn on none.
inline constexpr std::array<Indicator, 4> kPinIndicators = {{
    {IDC_PIN_A, 0xFF, 1},
    {IDC_PIN_B, 0xFF, 2},
    {IDC_PIN_C, 0xFF, 3},
    {IDC_PIN_D, 0xFF, 4},
}};

// The value fields in the order they are set, in three runs: the vendor and device
// names are looked up after the first, the class names after the second.
inline constexpr HeaderField kFieldsBeforeDeviceNames[] = {
    {IDC_VENDOR_ID, pci_header::kVendorId, FieldWidth::kWord, TextFormat::kFourDigits, {}},
};

inline constexpr HeaderField kFieldsBeforeClassNames[] = {
    {IDC_DEVICE_ID, pci_header::kDeviceId, FieldWidth::kWord, TextFormat::kFourDigits, {}},
    {IDC_STATUS, pci_header::kStatus, FieldWidth::kWord, TextFormat::kFourDigits, kStatusIndicators},
    {IDC_COMMAND, pci_header::kCommand, FieldWidth::kWord, TextFormat::kFourDigits, kCommandIndicators},
    {IDC_BASE_CLASS, pci_header::kBaseClass, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_SUB_CLASS, pci_header::kSubClass, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
};

// The four bytes at 0x3C to 0x3F take the four-digit text, unlike the other bytes.
inline constexpr HeaderField kFieldsAfterClassNames[] = {
    {IDC_PROG_IF, pci_header::kProgIf, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_REVISION_ID, pci_header::kRevisionId, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_BIST, pci_header::kBist, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_LATENCY, pci_header::kLatencyTimer, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_CACHE_LINE, pci_header::kCacheLineSize, FieldWidth::kByte, TextFormat::kTwoDigits, {}},
    {IDC_BAR0, pci_header::BaseAddress(0), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[0]},
    {IDC_BAR1, pci_header::BaseAddress(1), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[1]},
    {IDC_BAR2, pci_header::BaseAddress(2), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[2]},
    {IDC_BAR3, pci_header::BaseAddress(3), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[3]},
    {IDC_BAR4, pci_header::BaseAddress(4), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[4]},
    {IDC_BAR5, pci_header::BaseAddress(5), FieldWidth::kDword, TextFormat::kFourDigits, kBarIndicators[5]},
    {IDC_RESERVED_28, pci_header::kReserved28, FieldWidth::kDword, TextFormat::kFourDigits, {}},
    {IDC_RESERVED_2C, pci_header::kReserved2C, FieldWidth::kDword, TextFormat::kFourDigits, {}},
    {IDC_RESERVED_34, pci_header::kReserved34, FieldWidth::kDword, TextFormat::kFourDigits, {}},
    {IDC_RESERVED_38, pci_header::kReserved38, FieldWidth::kDword, TextFormat::kFourDigits, {}},
    {IDC_ROM_ADDRESS, pci_header::kExpansionRom, FieldWidth::kDword, TextFormat::kFourDigits, kRomIndicators},
    {IDC_MIN_GNT, pci_header::kMinGrant, FieldWidth::kByte, TextFormat::kFourDigits, {}},
    {IDC_MAX_LAT, pci_header::kMaxLatency, FieldWidth::kByte, TextFormat::kFourDigits, {}},
    {IDC_INTERRUPT_LINE, pci_header::kInterruptLine, FieldWidth::kByte, TextFormat::kFourDigits, {}},
    {IDC_INTERRUPT_PIN, pci_header::kInterruptPin, FieldWidth::kByte, TextFormat::kFourDigits, kPinIndicators},
};

} // namespace present
