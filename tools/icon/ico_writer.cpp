// Each image is a device-independent bitmap without its file header: BITMAPINFOHEADER
// (with twice the height, for the colour and mask planes), the palette, the colour
// pixels and the AND mask (1 = transparent), rows bottom-up and padded to four bytes.
#include "tools/icon/ico_writer.h"

#include "platform/resources/little_endian.h"

namespace buslens::icon {

namespace {

constexpr std::uint16_t kBitsPerPixel = 4;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kDirSize = 6;
constexpr std::size_t kDirEntrySize = 16;

using platform::resources::AppendU16;
using platform::resources::AppendU32;

std::size_t RowBytes(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

std::vector<std::uint8_t> Bitmap(const Picture& picture) {
    auto size = static_cast<std::size_t>(picture.size);
    std::size_t colourRow = RowBytes(size, kBitsPerPixel);
    std::size_t maskRow = RowBytes(size, 1);
    std::vector<std::uint8_t> colours(colourRow * size), mask(maskRow * size);
    for (std::size_t y = 0; y < size; ++y) {
        std::size_t row = size - 1 - y; // bottom-up
        for (std::size_t x = 0; x < size; ++x) {
            const auto& pixel = picture.pixels[y * size + x];
            if (pixel) {
                colours[row * colourRow + x / 2] |= (*pixel & 0xF) << (x % 2 ? 0 : 4);
            } else {
                mask[row * maskRow + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    std::vector<std::uint8_t> out;
    AppendU32(out, kInfoHeaderSize);
    AppendU32(out, static_cast<std::uint32_t>(size));
    AppendU32(out, static_cast<std::uint32_t>(2 * size));
    AppendU16(out, 1); // planes
    AppendU16(out, kBitsPerPixel);
    AppendU32(out, 0); // no compression
    AppendU32(out, static_cast<std::uint32_t>(colours.size() + mask.size()));
    for (int i = 0; i < 4; ++i) {
        AppendU32(out, 0); // resolution, colours used and important: defaults
    }
    for (const Rgb& colour : kPalette) {
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    }
    out.insert(out.end(), colours.begin(), colours.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

} // namespace

std::vector<std::uint8_t> WriteIco(const std::vector<Picture>& pictures) {
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const Picture& picture : pictures) {
        bitmaps.push_back(Bitmap(picture));
    }
    std::vector<std::uint8_t> out;
    AppendU16(out, 0);
    AppendU16(out, 1); // icon
    AppendU16(out, static_cast<std::uint16_t>(pictures.size()));
    std::size_t offset = kDirSize + kDirEntrySize * pictures.size();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto size = static_cast<std::uint8_t>(pictures[i].size); // 256 is written as 0
        out.insert(out.end(), {size, size, static_cast<std::uint8_t>(kPalette.size()), 0});
        AppendU16(out, 1);
        AppendU16(out, kBitsPerPixel);
        AppendU32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        AppendU32(out, static_cast<std::uint32_t>(offset));
        offset += bitmaps[i].size();
    }
    for (const auto& bitmap : bitmaps) {
        out.insert(out.end(), bitmap.begin(), bitmap.end());
    }
    return out;
}

} // namespace buslens::icon
