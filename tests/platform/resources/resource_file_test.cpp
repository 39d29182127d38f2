#include "platform/resources/resources.h"
#include "tests/platform/resources/test_resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform::resources {
namespace {

// Runs every decoder over everything a damaged file still yields; the sanitizers
// report any read outside the bytes.
void DecodeEverything(const ResourceFile& file) {
    (void)ParseDialog(file.Find(kTypeDialog, 7));
    for (std::uint32_t id : {1u, 2u, 17u, 18u}) {
        (void)LoadString(file, id);
    }
    (void)AssembleIconFile(file, 9);
    (void)ParseVersion(file.Find(kTypeVersion, 1));
}

TEST(ResourceFile, FindsByTypeNumberAndLanguage) {
    const ResourceFile& file = ProgramResources();
    EXPECT_FALSE(file.Find(kTypeDialog, 7).empty());
    EXPECT_FALSE(file.Find(kTypeDialog, 7, kLangUsEnglish).empty());
    EXPECT_TRUE(file.Find(kTypeDialog, 7, 0x0407).empty()); // no German template
    EXPECT_TRUE(file.Find(kTypeDialog, 8).empty());
    EXPECT_TRUE(file.Find(kTypeString, 7).empty());
    EXPECT_FALSE(file.Find(kTypeVersion, 1).empty());
}

TEST(ResourceFile, RejectsWhatIsNotAResourceFile) {
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00},
        std::vector<std::uint8_t>(64, 0xFF),
        std::vector<std::uint8_t>(64, 0x00),
    };
    for (const auto& input : inputs) {
        EXPECT_FALSE(ResourceFile::Parse(input).has_value()) << input.size() << " bytes";
    }
}

TEST(ResourceFile, RejectsAFileCutInsideAnEntry) {
    std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    ASSERT_TRUE(ResourceFile::Parse(image).has_value());
    image.pop_back();
    EXPECT_FALSE(ResourceFile::Parse(image).has_value());
    // The first entry is the 32-byte empty marker: one byte into the next is not a file.
    EXPECT_FALSE(ResourceFile::Parse(std::span(image).first(33)).has_value());
}

TEST(ResourceFile, RejectsSizesThatReachPastTheEnd) {
    std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    // The second entry's data size and header size, just after the 32-byte marker.
    for (std::size_t field : {32u, 36u}) {
        std::vector<std::uint8_t> damaged = image;
        damaged[field + 3] = 0x7F;
        EXPECT_FALSE(ResourceFile::Parse(damaged).has_value()) << "field at " << field;
    }
    std::vector<std::uint8_t> damaged = image;
    damaged[36] = 8; // a header too small to hold its own fields
    damaged[37] = damaged[38] = damaged[39] = 0;
    EXPECT_FALSE(ResourceFile::Parse(damaged).has_value());
}

TEST(ResourceFile, AcceptsALastEntryWithoutPadding) {
    std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    const std::uint8_t entry[] = {
        1, 0, 0, 0, 32, 0, 0, 0,    // data size, header size
        0xFF, 0xFF, 10, 0,          // type: raw data
        0xFF, 0xFF, 1, 0,           // number 1
        0, 0, 0, 0, 0x30, 0x10,     // data version, memory flags
        0x09, 0x04,                 // US English
        0, 0, 0, 0, 0, 0, 0, 0,     // version, characteristics
        0x5A,                       // the data, unpadded
    };
    image.insert(image.end(), std::begin(entry), std::end(entry));
    auto file = ResourceFile::Parse(image);
    ASSERT_TRUE(file.has_value());
    auto data = file->Find(10, 1);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0], 0x5A);
}

// One entry of a .res image, read from the two sizes that open every entry (data
// size, then header size); each entry starts on a multiple of four.
struct EntryLayout {
    std::uint16_t type, id; // 0 where the entry has a name in place of a number
    std::size_t dataStart, dataEnd, end;
};

std::uint16_t U16At(const std::vector<std::uint8_t>& image, std::size_t at) {
    return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}

std::vector<EntryLayout> EntriesOf(const std::vector<std::uint8_t>& image) {
    std::vector<EntryLayout> entries;
    for (std::size_t at = 0; at < image.size();) {
        const std::size_t dataSize = U16At(image, at) | std::size_t(U16At(image, at + 2)) << 16;
        const std::size_t headerSize = U16At(image, at + 4) | std::size_t(U16At(image, at + 6)) << 16;
        const bool numbered = U16At(image, at + 8) == 0xFFFF && U16At(image, at + 12) == 0xFFFF;
        const std::size_t dataStart = at + headerSize;
        EntryLayout entry{numbered ? U16At(image, at + 10) : std::uint16_t{0},
                          numbered ? U16At(image, at + 14) : std::uint16_t{0}, dataStart, dataStart + dataSize,
                          (dataStart + dataSize + 3) / 4 * 4};
        entries.push_back(entry);
        at = entry.end;
    }
    return entries;
}

TEST(ResourceFile, ACutFileIsAFileExactlyWhereAnEntryEnds) {
    const std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    const std::vector<EntryLayout> entries = EntriesOf(image);
    ASSERT_GT(entries.size(), 5u);
    const auto full = ResourceFile::Parse(image);
    ASSERT_TRUE(full.has_value());
    for (std::size_t length = 0; length < image.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<long>(length));
        // The last entry's padding may be cut off, never its data.
        const bool atAnEnd = std::any_of(entries.begin(), entries.end(), [length](const EntryLayout& entry) {
            return length >= entry.dataEnd && length <= entry.end;
        });
        const auto file = ResourceFile::Parse(cut);
        ASSERT_EQ(file.has_value(), atAnEnd);
        if (!file) continue;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const auto data = file->Find(entries[i].type, entries[i].id);
            if (entries[i].dataEnd <= length) {
                const auto expected = full->Find(entries[i].type, entries[i].id);
                EXPECT_TRUE(std::equal(data.begin(), data.end(), expected.begin(), expected.end())) << "entry " << i;
            } else {
                EXPECT_TRUE(data.empty()) << "entry " << i << " is cut off";
            }
        }
        DecodeEverything(*file);
    }
}

// A damaged header may make the file unreadable; damaged data never does. Whatever
// a damaged file yields lies inside its bytes, and the decoders survive it (the
// sanitizers report any read outside them).
TEST(ResourceFile, ADamagedByteYieldsOnlyBytesOfTheFile) {
    const std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    const std::vector<EntryLayout> entries = EntriesOf(image);
    for (std::size_t at = 0; at < image.size(); ++at) {
        const bool inData = std::any_of(entries.begin(), entries.end(), [at](const EntryLayout& entry) {
            return at >= entry.dataStart && at < entry.dataEnd;
        });
        for (std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(value));
            std::vector<std::uint8_t> damaged = image;
            damaged[at] = value;
            const auto file = ResourceFile::Parse(damaged);
            EXPECT_TRUE(file.has_value() || !inData);
            if (!file) continue;
            for (const EntryLayout& entry : entries) {
                const auto data = file->Find(entry.type, entry.id);
                EXPECT_TRUE(data.empty() ||
                            (data.data() >= damaged.data() && data.data() + data.size() <= damaged.data() + damaged.size()));
            }
            DecodeEverything(*file);
        }
    }
}

} // namespace
} // namespace platform::resources
