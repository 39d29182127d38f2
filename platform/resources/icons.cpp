// Icon groups: a group (GRPICONDIR) lists its images, each stored as its own icon
// resource. An .ico file is the same directory with file offsets in place of the
// resource numbers, followed by the images.
#include "platform/resources/byte_reader.h"
#include "platform/resources/little_endian.h"
#include "platform/resources/resources.h"

namespace platform::resources {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;

} // namespace

std::vector<IconImageInfo> IconGroupEntries(const ResourceFile& file, std::uint16_t groupId,
                                            std::uint16_t language) {
    ByteReader reader(file.Find(kTypeGroupIcon, groupId, language));
    std::uint16_t reserved = reader.U16();
    std::uint16_t type = reader.U16();
    std::uint16_t count = reader.U16();
    std::vector<IconImageInfo> entries;
    for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
        IconImageInfo entry{};
        entry.width = reader.U8();
        entry.height = reader.U8();
        entry.colorCount = reader.U8();
        reader.Skip(1);
        entry.planes = reader.U16();
        entry.bitCount = reader.U16();
        entry.bytes = reader.U32();
        entry.iconId = reader.U16();
        entries.push_back(entry);
    }
    if (!reader.ok() || reserved != 0 || type != kIconType) {
        return {};
    }
    return entries;
}

std::vector<std::uint8_t> AssembleIconFile(const ResourceFile& file, std::uint16_t groupId,
                                           std::uint16_t language) {
    std::vector<IconImageInfo> entries = IconGroupEntries(file, groupId, language);
    std::vector<std::span<const std::uint8_t>> images;
    for (const IconImageInfo& entry : entries) {
        images.push_back(file.Find(kTypeIcon, entry.iconId, language));
        if (images.back().empty()) {
            return {};
        }
    }
    if (images.empty()) {
        return {};
    }
    std::vector<std::uint8_t> ico;
    AppendU16(ico, 0);
    AppendU16(ico, kIconType);
    AppendU16(ico, static_cast<std::uint16_t>(entries.size()));
    std::size_t offset = kIconDirSize + kIconDirEntrySize * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ico.push_back(entries[i].width);
        ico.push_back(entries[i].height);
        ico.push_back(entries[i].colorCount);
        ico.push_back(0);
        AppendU16(ico, entries[i].planes);
        AppendU16(ico, entries[i].bitCount);
        // The image as stored, whatever size the group claims for it.
        AppendU32(ico, static_cast<std::uint32_t>(images[i].size()));
        AppendU32(ico, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    for (std::span<const std::uint8_t> image : images) {
        ico.insert(ico.end(), image.begin(), image.end());
    }
    return ico;
}

} // namespace platform::resources
