// The program's icon: a magnifying lens over the edge of a PCI card, in the 16 colours
// of the standard VGA palette. One list of shapes draws it at any square size, as
// palette pixels for the resource's icon, smoothed for the desktop's icon theme, and
// as a scalable drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace buslens::icon {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The standard 16-colour palette, by index.
extern const std::array<Rgb, 16> kPalette;

// Shapes in the picture's 32-unit square, y downwards. A rectangle holds the points
// with left <= u < right and top <= v < bottom; a disc those nearer than `radius`
// to its centre; a bar those along the down-right diagonal from (x, y) between
// `from` and `to` (both excluded) and nearer than `halfWidth` to it.
struct Rect {
    double left, top, right, bottom;
};
struct Disc {
    double x, y, radius;
};
struct DiagonalBar {
    double x, y, from, to, halfWidth;
};

struct Shape {
    std::variant<Rect, Disc, DiagonalBar> geometry;
    std::uint8_t colour; // palette index
};

// The picture's shapes, the lowest first: each covers those before it.
extern const std::vector<Shape> kShapes;

// A square of palette indexes, row-major from the top-left pixel; an empty optional
// is a transparent pixel.
struct Picture {
    int size = 0;
    std::vector<std::optional<std::uint8_t>> pixels;
};

// Each pixel takes the colour at its centre.
Picture DrawIcon(int size);

// Each pixel 0xAARRGGBB (not premultiplied), row-major from the top-left: the mean
// of 8 x 8 points spread over it, so that edges are smooth.
std::vector<std::uint32_t> DrawSmoothIcon(int size);

} // namespace buslens::icon
