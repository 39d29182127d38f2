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

// The picture in a 32-unit square, y downwards: the colour at point (u, v).
std::optional<std::uint8_t> ColourAt(double u, double v) {
    auto inRect = [&](double left, double top, double right, double bottom) {
        return u >= left && u < right && v >= top && v < bottom;
    };
    // The lens: a dark ring round cyan glass with a white glint, centre (19, 12).
    double lensDistance = std::hypot(u - 19, v - 12);
    // The handle: a thick stroke from the ring towards the bottom-right corner.
    double along = ((u - 19) + (v - 12)) / std::sqrt(2.0);
    double across = std::abs((u - 19) - (v - 12)) / std::sqrt(2.0);
    if (along > 7.5 && along < 19 && across < 2) {
        return along < 9.5 ? kGrey : kDarkRed;
    }
    if (lensDistance < 8) {
        if (lensDistance >= 6) {
            return kBlack;
        }
        return std::hypot(u - 16.5, v - 9.5) < 1.7 ? kWhite : kCyan;
    }
    // The card: a green board with a chip, gold contacts along its lower edge.
    if (inRect(1, 3, 27, 20)) {
        return inRect(3, 6, 9, 13) ? kBlack : kDarkGreen;
    }
    if (v >= 20 && v < 25 && u >= 3 && u < 26 && std::fmod(u - 3, 4) < 2) {
        return kYellow;
    }
    return std::nullopt;
}

} // namespace

Picture DrawIcon(int size) {
    Picture picture{size, std::vector<std::optional<std::uint8_t>>(std::size_t(size) * size)};
    double scale = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.pixels[std::size_t(y) * size + x] =
                ColourAt((x + 0.5) * scale, (y + 0.5) * scale);
        }
    }
    return picture;
}

} // namespace buslens::icon
