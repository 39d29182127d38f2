// Giving a TrueType font the line metrics of another: its ascent and descent (in
// the tables hhea and OS/2, whichever a renderer reads) set so that its lines stand
// where the other font's do, whatever embedded bitmaps or per-size tables it has.
#pragma once

#include <QByteArray>

namespace platform::qt {

// The font file `font` with ascent and descent set to `ascent` and `descent` em
// fractions of `em` (for example 11 and 2 of an 11-pixel em) and no line gap; an
// empty array when it is no TrueType font with those tables.
QByteArray WithLineMetrics(const QByteArray& font, int ascent, int descent, int em);

} // namespace platform::qt
