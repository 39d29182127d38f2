// The snapshot's byte block: what was written stays through every growth, and
// whatever it grows into reads as zero, also after bytes were let go.
#include "driver/page_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(PageBuffer, KeepsItsBytesAsItGrowsAndGrowsIntoZeros) {
    PageBuffer buffer;
    std::vector<std::uint8_t> expected;
    // 256 bytes at a time across many doublings, as a snapshot takes them.
    for (int piece = 0; piece < 2000; ++piece) {
        std::uint8_t bytes[256];
        for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(piece * 31 + i);
        buffer.append(bytes, sizeof bytes);
        expected.insert(expected.end(), bytes, bytes + sizeof bytes);
    }
    ASSERT_EQ(buffer.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.data()));

    // Let go of all but 5,000 bytes (not on a page's edge), then grow again.
    buffer.ReleaseFrom(5000);
    ASSERT_EQ(buffer.size(), 5000u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 5000, buffer.data()));
    buffer.resize(expected.size());
    for (std::size_t i = 5000; i < expected.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;

    buffer.resize(10);
    buffer.resize(20);
    for (std::size_t i = 10; i < 20; ++i) EXPECT_EQ(buffer[i], 0) << "a shrunk block grows into zeros: " << i;

    PageBuffer moved = std::move(buffer);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(moved.size(), 20u);
    EXPECT_EQ(moved[3], expected[3]);
}

} // namespace
