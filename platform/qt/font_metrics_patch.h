// Giving a TrueType font the metrics of a bitmap font: its ascent and descent (in
// the tables hhea and OS/2, whichever a renderer reads), the advance widths of its
// glyphs and their place in their advance, and the size of its glyphs in its em, so
// that its text stands where the bitmap font's does and is as wide, at any size,
// whatever embedded bitmaps or per-size tables it has. And giving it a family name
// of its own, so that no installed font of its old name stands in for it.
#pragma once

#include <QByteArray>
#include <QString>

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
        double shift = 0; // how far right of its own place the glyph's outline stands
    };
    std::vector<Advance> advances;
    double glyphScale = 1; // how many times their own size the glyphs are drawn at
};

// The font file `font` with the metrics `metrics` and no line gap; an empty array
// when it is no TrueType font with the tables it needs.
QByteArray WithMetrics(const QByteArray& font, const BitmapMetrics& metrics);

// The font file `font` whose only names are the family `family`, style "Regular";
// an empty array when it has no name table.
QByteArray WithFamily(const QByteArray& font, const QString& family);

} // namespace platform::qt
