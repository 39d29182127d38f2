// String tables: string `id` is entry id % 16 of block id / 16 + 1, and a block is
// sixteen counted UTF-16 strings (a length, then that many code units; 0 when absent).
#include "platform/resources/byte_reader.h"
#include "platform/resources/resources.h"

namespace platform::resources {

namespace {
constexpr std::uint32_t kStringsPerBlock = 16;
} // namespace

std::string LoadString(const ResourceFile& file, std::uint32_t id, std::uint16_t language) {
    std::uint32_t block = id / kStringsPerBlock + 1;
    if (block > 0xFFFF) {
        return {};
    }
    ByteReader reader(file.Find(kTypeString, static_cast<std::uint16_t>(block), language));
    for (std::uint32_t index = 0; index < id % kStringsPerBlock; ++index) {
        reader.Skip(2 * std::size_t{reader.U16()});
    }
    std::uint16_t length = reader.U16();
    std::span<const std::uint8_t> bytes = reader.Bytes(2 * std::size_t{length});
    if (!reader.ok()) {
        return {};
    }
    std::u16string text(length, u'\0');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return Utf16ToUtf8(text);
}

} // namespace platform::resources
