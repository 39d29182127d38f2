#include "tools/icon/icon_svg.h"

#include "tools/icon/icon_picture.h"

#include <iomanip>
#include <sstream>

namespace buslens::icon {

namespace {

void Write(std::ostream& out, const Rect& rect) {
    out << "<rect x=\"" << rect.left << "\" y=\"" << rect.top << "\" width=\"" << rect.right - rect.left
        << "\" height=\"" << rect.bottom - rect.top << '"';
}

void Write(std::ostream& out, const Disc& disc) {
    out << "<circle cx=\"" << disc.x << "\" cy=\"" << disc.y << "\" r=\"" << disc.radius << '"';
}

// A rectangle along the x axis, turned by 45 degrees round the bar's origin.
void Write(std::ostream& out, const DiagonalBar& bar) {
    out << "<rect x=\"" << bar.x + bar.from << "\" y=\"" << bar.y - bar.halfWidth << "\" width=\""
        << bar.to - bar.from << "\" height=\"" << 2 * bar.halfWidth << "\" transform=\"rotate(45 " << bar.x << ' '
        << bar.y << ")\"";
}

} // namespace

std::string WriteSvg() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    for (const Shape& shape : kShapes) {
        out << "  ";
        std::visit([&](const auto& geometry) { Write(out, geometry); }, shape.geometry);
        const Rgb& fill = kPalette[shape.colour];
        out << " fill=\"#" << std::hex << std::uppercase << std::setfill('0') << std::setw(2) << int(fill.red)
            << std::setw(2) << int(fill.green) << std::setw(2) << int(fill.blue) << std::dec << "\"/>\n";
    }
    out << "</svg>\n";
    return out.str();
}

} // namespace buslens::icon
