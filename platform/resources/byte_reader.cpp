#include "platform/resources/byte_reader.h"

#include <algorithm>

namespace platform::resources {

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
    if (!ok_ || count > bytes_.size() - offset_) {
        Fail();
        return {};
    }
    auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
}

std::uint8_t ByteReader::U8() {
    auto b = Bytes(1);
    return b.empty() ? 0 : b[0];
}

std::uint16_t ByteReader::U16() {
    auto b = Bytes(2);
    return b.empty() ? 0 : static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ByteReader::U32() {
    auto b = Bytes(4);
    return b.empty() ? 0
                     : static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                           static_cast<std::uint32_t>(b[2]) << 16 |
                           static_cast<std::uint32_t>(b[3]) << 24;
}

void ByteReader::SeekTo(std::size_t offset) {
    if (!ok_ || offset > bytes_.size()) {
        Fail();
        return;
    }
    offset_ = offset;
}

void ByteReader::Align(std::size_t alignment) {
    std::size_t misalignment = offset_ % alignment;
    if (ok_ && misalignment != 0) {
        offset_ = std::min(bytes_.size(), offset_ + alignment - misalignment);
    }
}

std::string ByteReader::String() {
    std::u16string text;
    while (ok_) {
        char16_t unit = U16();
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return ok_ ? Utf16ToUtf8(text) : std::string();
}

ByteReader::NameOrOrdinal ByteReader::NameOrNumber() {
    if (remaining() >= 2 && bytes_[offset_] == 0xFF && bytes_[offset_ + 1] == 0xFF) {
        Skip(2);
        return {U16(), {}};
    }
    return {std::nullopt, String()};
}

} // namespace platform::resources
