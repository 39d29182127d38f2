// The program's icon: a magnifying lens over the edge of a PCI card, in the 16 colours
// of the standard VGA palette, drawn at any square size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace buslens::icon {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The standard 16-colour palette, by index.
extern const std::array<Rgb, 16> kPalette;

// A square of palette indexes, row-major from the top-left pixel; an empty optional
// is a transparent pixel.
struct Picture {
    int size = 0;
    std::vector<std::optional<std::uint8_t>> pixels;
};

Picture DrawIcon(int size);

} // namespace buslens::icon
