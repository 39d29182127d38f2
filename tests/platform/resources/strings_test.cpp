#include "platform/resources/byte_reader.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

namespace platform::resources {
namespace {

TEST(LoadString, FindsStringsAcrossBlocks) {
    const ResourceFile& file = ProgramResources();
    EXPECT_EQ(LoadString(file, 1), "first");
    EXPECT_EQ(LoadString(file, 17), "Ünïcode 😀"); // a surrogate pair in UTF-16
    EXPECT_EQ(LoadString(file, 18), "line\nend");
    EXPECT_EQ(LoadString(file, 1, kLangUsEnglish), "first");
}

TEST(LoadString, AbsentStringsAreEmpty) {
    const ResourceFile& file = ProgramResources();
    for (std::uint32_t id : {0u, 2u, 15u, 16u, 19u, 100u, 0xFFFFFu, 0xFFFFFFFFu}) {
        EXPECT_EQ(LoadString(file, id), "") << id;
    }
    EXPECT_EQ(LoadString(file, 1, 0x0407), ""); // no German table
}

TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string_view(u"x\xD83D", 2)), "x\xEF\xBF\xBD");
}

} // namespace
} // namespace platform::resources
