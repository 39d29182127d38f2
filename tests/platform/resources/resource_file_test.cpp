#include "platform/resources/resources.h"
#include "tests/platform/resources/test_resource.h"

#include <gtest/gtest.h>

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

TEST(ResourceFile, SurvivesEveryCutAndEveryDamagedByte) {
    const std::vector<std::uint8_t> image = CopyOf(ProgramResourceImage());
    for (std::size_t length = 0; length < image.size(); ++length) {
        std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<long>(length));
        if (auto file = ResourceFile::Parse(cut)) {
            DecodeEverything(*file);
        }
    }
    for (std::size_t at = 0; at < image.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> damaged = image;
            damaged[at] = value;
            if (auto file = ResourceFile::Parse(damaged)) {
                DecodeEverything(*file);
            }
        }
    }
}

} // namespace
} // namespace platform::resources
