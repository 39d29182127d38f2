#include "present/header_format.h"

#include <cstdio>

namespace present {

std::string FormatValue(std::uint32_t value, TextFormat format) {
    char text[sizeof "0xFFFFFFFF"];
    if (format == TextFormat::kTwoDigits) {
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
    } else {
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    }
    return text;
}

std::array<std::string, kHexDumpLineCount> FormatHexDump(const PciDeviceRecord& record) {
    std::array<std::string, kHexDumpLineCount> lines;
    for (std::size_t line = 0; line < kHexDumpLineCount; ++line) {
        const std::uint8_t* bytes = record.configSpace + 16 * line;
        char text[kHexDumpLineLength + 1];
        std::snprintf(text, sizeof text,
                      "%02X  %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X",
                      static_cast<unsigned>(16 * line), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                      bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                      bytes[13], bytes[14], bytes[15]);
        lines[line] = text;
    }
    return lines;
}

} // namespace present
