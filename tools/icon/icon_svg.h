// The program's icon as a scalable drawing: its shapes as SVG elements in a 32-unit
// view box, the lowest first.
#pragma once

#include <string>

namespace buslens::icon {

std::string WriteSvg();

} // namespace buslens::icon
