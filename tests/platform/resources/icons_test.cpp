#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::resources {
namespace {

TEST(Icons, AssemblesTheGroupAndItsImagesAsAnIcoFile) {
    const ResourceFile& file = ProgramResources();
    auto entries = IconGroupEntries(file, 9);
    ASSERT_EQ(entries.size(), 2u);
    auto ico = AssembleIconFile(file, 9);
    ASSERT_GE(ico.size(), 6u + 16 * entries.size());
    EXPECT_EQ((std::vector<std::uint8_t>(ico.begin(), ico.begin() + 6)),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 2, 0}));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint8_t* dirEntry = &ico[6 + 16 * i];
        EXPECT_EQ(dirEntry[0], entries[i].width);
        EXPECT_EQ(dirEntry[1], entries[i].height);
        std::uint32_t size = dirEntry[8] | dirEntry[9] << 8 | dirEntry[10] << 16;
        std::uint32_t offset = dirEntry[12] | dirEntry[13] << 8 | dirEntry[14] << 16;
        auto image = file.Find(kTypeIcon, entries[i].iconId);
        ASSERT_EQ(size, image.size());
        ASSERT_LE(offset + size, ico.size());
        EXPECT_TRUE(std::equal(image.begin(), image.end(), ico.begin() + offset));
    }
}

// The test script compiles ui/buslens.ico: assembling its group gives that file back.
TEST(Icons, AssemblesTheIcoFileTheGroupWasCompiledFrom) {
    std::ifstream source(BUSLENS_TEST_ICON_FILE, std::ios::binary);
    std::vector<std::uint8_t> original{std::istreambuf_iterator<char>(source), {}};
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(AssembleIconFile(ProgramResources(), 9), original);
}

TEST(Icons, AbsentGroupGivesNothing) {
    EXPECT_TRUE(IconGroupEntries(ProgramResources(), 10).empty());
    EXPECT_TRUE(AssembleIconFile(ProgramResources(), 10).empty());
    EXPECT_TRUE(AssembleIconFile(ProgramResources(), 9, 0x0407).empty());
}

} // namespace
} // namespace platform::resources
