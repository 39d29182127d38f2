#include "driver/pci_function_name.h"

#include <cstdio>

namespace {

constexpr std::size_t kMinDomainDigits = 4;
constexpr std::size_t kMaxDomainDigits = 6;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads exactly `digits` hexadecimal digits off the front of `text`.
std::optional<std::uint32_t> TakeHex(std::string_view& text, std::size_t digits) {
    if (text.size() < digits) return {};
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return {};
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    text.remove_prefix(digits);
    return value;
}

bool TakeChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

PciFunctionAddress PciFunctionAddress::FromSortKey(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
            static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
}

std::optional<PciFunctionAddress> ParsePciFunctionName(std::string_view name) {
    const std::size_t domainDigits = name.find(':');
    if (domainDigits < kMinDomainDigits || domainDigits > kMaxDomainDigits ||
        (domainDigits > kMinDomainDigits && name.front() == '0')) {
        return {};
    }
    const auto domain = TakeHex(name, domainDigits);
    if (!domain || !TakeChar(name, ':')) return {};
    const auto bus = TakeHex(name, 2);
    if (!bus || !TakeChar(name, ':')) return {};
    const auto device = TakeHex(name, 2);
    if (!device || *device > 0x1F || !TakeChar(name, '.')) return {};
    if (name.size() != 1 || name.front() < '0' || name.front() > '7') return {};
    return PciFunctionAddress{*domain, static_cast<std::uint8_t>(*bus), static_cast<std::uint8_t>(*device),
                              static_cast<std::uint8_t>(name.front() - '0')};
}

void ConfigPathOf(const PciFunctionAddress& address, char (&path)[kConfigPathSize]) {
    std::snprintf(path, sizeof path, "%04x:%02x:%02x.%u/config", static_cast<unsigned>(address.domain),
                  static_cast<unsigned>(address.bus), static_cast<unsigned>(address.device),
                  static_cast<unsigned>(address.function));
}
