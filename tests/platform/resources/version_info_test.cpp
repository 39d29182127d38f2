#include "platform/resources/resources.h"
#include "tests/platform/resources/test_resource.h"
#include "platform/resources/script_constants.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::resources {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(ParseVersion, FixedInfoStringsAndTranslations) {
    auto version = ParseVersion(TestResource(kTypeVersion, 1));
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->fileVersionMS, 0x00020003u);
    EXPECT_EQ(version->fileVersionLS, 0x00040005u);
    EXPECT_EQ(version->productVersionMS, 0x00060007u);
    EXPECT_EQ(version->productVersionLS, 0x00080009u);
    EXPECT_EQ(version->fileFlagsMask, std::uint32_t(VS_FFI_FILEFLAGSMASK));
    EXPECT_EQ(version->fileOS, std::uint32_t(VOS__WINDOWS32));
    EXPECT_EQ(version->fileType, std::uint32_t(VFT_APP));
    ASSERT_EQ(version->stringTables.size(), 1u);
    EXPECT_EQ(version->stringTables[0].first, "040904b0");
    EXPECT_EQ(version->stringTables[0].second,
              (Entries{{"FileDescription", "Reader test"}, {"Comments", "é"}, {"Empty", ""}}));
    EXPECT_EQ(version->translations,
              (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0409, 1200}}));
}

TEST(ParseVersion, RejectsDamagedBlocks) {
    const std::vector<std::uint8_t> data = TestResource(kTypeVersion, 1);
    EXPECT_FALSE(ParseVersion(std::span(data).first(data.size() / 2)).has_value());
    EXPECT_FALSE(ParseVersion({}).has_value());
    std::vector<std::uint8_t> wrongKey = data;
    wrongKey[6] = 'X';
    EXPECT_FALSE(ParseVersion(wrongKey).has_value());
    std::vector<std::uint8_t> wrongSignature = data;
    wrongSignature[40] ^= 0xFF; // VS_FIXEDFILEINFO follows the 38-byte header, aligned
    EXPECT_FALSE(ParseVersion(wrongSignature).has_value());
}

} // namespace
} // namespace platform::resources
