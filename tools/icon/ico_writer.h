// Writing pictures as an .ico file of 16-colour images (4 bits per pixel, one plane)
// with a transparency mask.
#pragma once

#include "tools/icon/icon_picture.h"

#include <cstdint>
#include <vector>

namespace buslens::icon {

// `pictures` are square, each of a size from 1 to 256.
std::vector<std::uint8_t> WriteIco(const std::vector<Picture>& pictures);

} // namespace buslens::icon
