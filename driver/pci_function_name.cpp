#include "driver/pci_function_name.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kMinDomainDigits = 4;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool AllHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
}

// Reads exactly `digits` hexadecimal digits (at most 8) off the front of `text`.
std::optional<std::uint32_t> TakeHex(std::string_view& text, std::size_t digits) {
    if (text.size() < digits || !AllHex(text.substr(0, digits))) return {};
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) value = value << 4 | static_cast<std::uint32_t>(HexDigit(text[i]));
    text.remove_prefix(digits);
    return value;
}

bool TakeChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) return false;
    text.remove_prefix(1);
    return true;
}

// "BB:DD.F" after the domain and its colon.
bool ParseBusDeviceFunction(std::string_view text, PciFunctionAddress& address) {
    const auto bus = TakeHex(text, 2);
    if (!bus || !TakeChar(text, ':')) return false;
    const auto device = TakeHex(text, 2);
    if (!device || *device > 0x1F || !TakeChar(text, '.')) return false;
    if (text.size() != 1 || text.front() < '0' || text.front() > '7') return false;
    address.bus = static_cast<std::uint8_t>(*bus);
    address.device = static_cast<std::uint8_t>(*device);
    address.function = static_cast<std::uint8_t>(text.front() - '0');
    return true;
}

} // namespace

PciFunctionAddress PciFunctionAddress::FromSortKey(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
            static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
}

FunctionName ParsePciFunctionName(std::string_view name, PciFunctionAddress& address) {
    const std::size_t domainDigits = name.find(':');
    if (domainDigits == std::string_view::npos || domainDigits < kMinDomainDigits ||
        (domainDigits > kMinDomainDigits && name.front() == '0') || !AllHex(name.substr(0, domainDigits)) ||
        !ParseBusDeviceFunction(name.substr(domainDigits + 1), address)) {
        return FunctionName::kNotAFunction;
    }
    if (domainDigits > kMaxDomainDigits) return FunctionName::kDomainTooLarge;
    address.domain = *TakeHex(name, domainDigits);
    return FunctionName::kFunction;
}

void ConfigPathOf(const PciFunctionAddress& address, char (&path)[kConfigPathSize]) {
    std::snprintf(path, sizeof path, "%04x:%02x:%02x.%u/config", static_cast<unsigned>(address.domain),
                  static_cast<unsigned>(address.bus), static_cast<unsigned>(address.device),
                  static_cast<unsigned>(address.function));
}
