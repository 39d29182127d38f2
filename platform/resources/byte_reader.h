// Bounded little-endian reading of resource data. A read past the end fails the reader
// for good and yields zeros, so a parser reads its whole structure and checks ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::resources {

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::span<const std::uint8_t> Bytes(std::size_t count);
    void Skip(std::size_t count) { Bytes(count); }
    void SeekTo(std::size_t offset);
    // Moves on to the next multiple of `alignment` (counted from the start of the data),
    // or to the end where the data ends first: writers may leave out final padding.
    void Align(std::size_t alignment);

    // A NUL-terminated UTF-16 string, as UTF-8.
    std::string String();
    // A "string or ordinal" field: 0xFFFF then a number, or a NUL-terminated string.
    struct NameOrOrdinal {
        std::optional<std::uint16_t> ordinal;
        std::string name;
    };
    NameOrOrdinal NameOrNumber();

private:
    void Fail() { ok_ = false; offset_ = bytes_.size(); }

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

} // namespace platform::resources
