// Giving a TrueType font the metrics of a bitmap font: its ascent and descent (in
// the tables hhea and OS/2, whichever a renderer reads) and the advance widths of its
// glyphs, so that its text stands where the bitmap font's does and is as wide, at
// any size, whatever embedded bitmaps or per-size tables it has.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace platform::qt {

// Metrics in pixels of the bitmap font's em.
struct BitmapMetrics {
    int em = 0;
    int ascent = 0;
    int descent = 0;
    struct Advance {
        std::uint32_t glyph; // in the TrueType font
        int width;
    };
    std::vector<Advance> advances;
};

// The font file `font` with the metrics `metrics` and no line gap; an empty array
// when it is no TrueType font with the tables it needs.
QByteArray WithMetrics(const QByteArray& font, const BitmapMetrics& metrics);

} // namespace platform::qt
