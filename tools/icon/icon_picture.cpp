#include "tools/icon/icon_picture.h"

#include <cmath>

namespace buslens::icon {

const std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

namespace {

enum Colour : std::uint8_t {
    kBlack = 0,
    kDarkRed = 1,
    kDarkGreen = 2,
    kGrey = 8,
    kYellow = 11,
    kCyan = 14,
    kWhite = 15,
};

bool Contains(const Rect& rect, double u, double v) {
    return u >= rect.left && u < rect.right && v >= rect.top && v < rect.bottom;
}

bool Contains(const Disc& disc, double u, double v) { return std::hypot(u - disc.x, v - disc.y) < disc.radius; }

bool Contains(const DiagonalBar& bar, double u, double v) {
    const double along = ((u - bar.x) + (v - bar.y)) / std::sqrt(2.0);
    const double across = std::abs((u - bar.x) - (v - bar.y)) / std::sqrt(2.0);
    return along > bar.from && along < bar.to && across < bar.halfWidth;
}

// The colour at point (u, v) of the 32-unit square: the topmost shape's there.
std::optional<std::uint8_t> ColourAt(double u, double v) {
    for (auto shape = kShapes.rbegin(); shape != kShapes.rend(); ++shape) {
        if (std::visit([&](const auto& geometry) { return Contains(geometry, u, v); }, shape->geometry)) {
            return shape->colour;
        }
    }
    return std::nullopt;
}

} // namespace

const std::vector<Shape> kShapes = {
    // The card: gold contacts along the lower edge of a green board with a chip.
    {Rect{3, 20, 5, 25}, kYellow},
    {Rect{7, 20, 9, 25}, kYellow},
    {Rect{11, 20, 13, 25}, kYellow},
    {Rect{15, 20, 17, 25}, kYellow},
    {Rect{19, 20, 21, 25}, kYellow},
    {Rect{23, 20, 25, 25}, kYellow},
    {Rect{1, 3, 27, 20}, kDarkGreen},
    {Rect{3, 6, 9, 13}, kBlack},
    // The lens: a dark ring round cyan glass with a white glint, centre (19, 12).
    {Disc{19, 12, 8}, kBlack},
    {Disc{19, 12, 6}, kCyan},
    {Disc{16.5, 9.5, 1.7}, kWhite},
    // The handle: a thick stroke from the ring towards the bottom-right corner,
    // grey where it meets the ring.
    {DiagonalBar{19, 12, 7.5, 19, 2}, kDarkRed},
    {DiagonalBar{19, 12, 7.5, 9.5, 2}, kGrey},
};

Picture DrawIcon(int size) {
    Picture picture{size, std::vector<std::optional<std::uint8_t>>(std::size_t(size) * size)};
    double scale = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.pixels[std::size_t(y) * size + x] = ColourAt((x + 0.5) * scale, (y + 0.5) * scale);
        }
    }
    return picture;
}

std::vector<std::uint32_t> DrawSmoothIcon(int size) {
    constexpr int kPoints = 8; // per pixel and direction
    std::vector<std::uint32_t> pixels(std::size_t(size) * size);
    const double scale = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0, covered = 0;
            for (int j = 0; j < kPoints; ++j) {
                for (int i = 0; i < kPoints; ++i) {
                    const auto colour = ColourAt((x + (i + 0.5) / kPoints) * scale, (y + (j + 0.5) / kPoints) * scale);
                    if (!colour) continue;
                    red += kPalette[*colour].red;
                    green += kPalette[*colour].green;
                    blue += kPalette[*colour].blue;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            auto channel = [](double value) { return static_cast<std::uint32_t>(std::lround(value)); };
            pixels[std::size_t(y) * size + x] = channel(covered * 255 / (kPoints * kPoints)) << 24 |
                                                 channel(red / covered) << 16 | channel(green / covered) << 8 |
                                                 channel(blue / covered);
        }
    }
    return pixels;
}

} // namespace buslens::icon
