/*
 * Checks how WriteNameText joins pieces into a buffer of kNameTextSize bytes and where it cuts
 * them. Valid UTF-8 must end on a whole character, and malformed text must still give a bounded
 * result.
 */
#include "names/name_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "names/device_names.h"

namespace {

// One byte of the buffer belongs to the terminating null.
constexpr std::size_t kLimit = kNameTextSize - 1;

TEST(WriteNameText, CutsAtTheBufferAndNeverSplitsACharacter) {
    const std::string a(kLimit, 'a');
    const std::string twoByte = "\xC3\xBC";            // u with diaeresis
    const std::string threeByte = "\xE2\x82\xAC";      // euro sign
    const std::string fourByte = "\xF0\x9F\x98\x80";   // grinning face
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> pieces;
        std::string expected;
    };
    // Each string leaves as many bytes free as its number says. After under2 a two-byte character
    // fits exactly, while a three-byte one is dropped whole and both free bytes stay unused.
    const std::string under1 = a.substr(1), under2 = a.substr(2), under3 = a.substr(3), under4 = a.substr(4);
    const Case cases[] = {
        {"nothing", {}, ""},
        {"empty pieces around a space", {"", " ", ""}, " "},
        {"exactly full", {a}, a},
        {"one byte over", {a, "b"}, a},
        {"two-byte character fits", {under2, twoByte}, under2 + twoByte},
        {"two-byte character would be split", {under1, twoByte}, under1},
        {"three-byte character would be split", {under2, threeByte}, under2},
        {"three-byte character fits", {under3, threeByte}, under3 + threeByte},
        {"four-byte character would be split", {under3, fourByte}, under3},
        {"four-byte character fits", {under4, fourByte}, under4 + fourByte},
        {"cut falls in a later piece", {under2, " ", twoByte}, under2 + " "},
        {"full before a later piece", {under1, " ", "x"}, under1 + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bytes past the buffer must stay as they were.
        std::array<char, kNameTextSize + 16> memory;
        memory.fill('#');
        WriteNameText(memory.data(), c.pieces);
        EXPECT_EQ(std::string(memory.data()), c.expected);
        EXPECT_EQ(std::string(memory.begin() + kNameTextSize, memory.end()), std::string(16, '#'));
    }
}

TEST(WriteNameText, MalformedTextLosesAtMostThreeMoreBytes) {
    // The byte 0x80 only continues a character, so no cut in this text finds a beginning. Stepping
    // back ends after three bytes, the most that can follow the first byte of a character.
    const std::string stray(2 * kNameTextSize, '\x80');
    std::array<char, kNameTextSize> buffer;
    WriteNameText(buffer.data(), {stray});
    EXPECT_EQ(std::string(buffer.data()), stray.substr(0, kLimit - 3));
}

}  // namespace
