// The .res container: a sequence of entries, each a header (sizes, type, name, memory
// flags, language, versions) and its data, every part aligned to four bytes. The file
// opens with an empty entry of type 0 and name 0 that marks the format.
#include "platform/resources/byte_reader.h"
#include "platform/resources/resources.h"

namespace platform::resources {

namespace {
constexpr std::size_t kEntryAlignment = 4;
} // namespace

std::optional<ResourceFile> ResourceFile::Parse(std::span<const std::uint8_t> bytes) {
    ResourceFile file;
    ByteReader reader(bytes);
    bool first = true;
    while (reader.ok() && reader.remaining() > 0) {
        std::size_t start = reader.offset();
        std::uint32_t dataSize = reader.U32();
        std::uint32_t headerSize = reader.U32();
        ByteReader::NameOrOrdinal type = reader.NameOrNumber();
        ByteReader::NameOrOrdinal name = reader.NameOrNumber();
        reader.Align(kEntryAlignment);
        reader.Skip(4 + 2); // data version, memory flags
        std::uint16_t language = reader.U16();
        reader.Skip(4 + 4); // version, characteristics
        if (!reader.ok() || headerSize < reader.offset() - start) {
            return std::nullopt;
        }
        reader.SeekTo(start + headerSize);
        std::span<const std::uint8_t> data = reader.Bytes(dataSize);
        reader.Align(kEntryAlignment);
        if (!reader.ok()) {
            return std::nullopt;
        }
        if (first && (dataSize != 0 || type.ordinal != 0 || name.ordinal != 0)) {
            return std::nullopt;
        }
        // Resources with names rather than numbers are valid but never asked for here.
        if (!first && type.ordinal && name.ordinal) {
            file.entries_.push_back({*type.ordinal, *name.ordinal, language, data});
        }
        first = false;
    }
    if (first || !reader.ok()) {
        return std::nullopt;
    }
    return file;
}

std::span<const std::uint8_t> ResourceFile::Find(std::uint16_t type, std::uint16_t id,
                                                 std::uint16_t language) const {
    const Entry* found = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.type != type || entry.id != id) {
            continue;
        }
        if (entry.language == language ||
            (language == kAnyLanguage && entry.language == kLangUsEnglish)) {
            return entry.data;
        }
        if (language == kAnyLanguage && found == nullptr) {
            found = &entry;
        }
    }
    return found ? found->data : std::span<const std::uint8_t>();
}

} // namespace platform::resources
