// Fonts: the dialog font of a template and the font a LOGFONTA describes.
#pragma once

#include "platform/win/gdi.h"

#include <QFont>
#include <QString>

namespace platform::qt {

// Where fonts-wine puts its "MS Sans Serif", a bitmap font outside fontconfig's path,
// so the layer loads the file itself; and fonts-liberation its Sans Narrow, the
// outline face whose letters, drawn with capitals as tall as the bitmap font's, are
// as wide as its letters.
inline constexpr char kDialogFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
inline constexpr char kScalableDialogFontFile[] =
    "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";
inline constexpr char kDialogFontFallback[] = "Liberation Sans";
// The face of fixed-pitch fonts (fonts-liberation): the metric twin of the classic one.
inline constexpr char kFixedPitchFace[] = "Liberation Mono";

// The font of a dialog template: "MS Sans Serif" (and the "MS Shell Dlg" aliases)
// is the face of fonts-wine, or Liberation Sans without it; another face is asked
// for by name. Its pixel size is the point size at 96 dpi, rounded. Qt draws a
// bitmap font only at its own pixel size, so on a screen that scales (any device
// pixel ratio but 1) "MS Sans Serif" is the outline face, given the ascent, descent,
// advances and capital height of the bitmap font's 8-point strike, each glyph in the
// middle of where the bitmap glyph's ink is: the same base units, lines, text widths
// and glyph tops, at every scale.
QFont DialogFont(const QString& faceName, int pointSize);

// The font a description asks for: FIXED_PITCH gives a fixed-pitch face; a negative
// height is the character (em) height in pixels, a positive one the height of a line
// (ascent and descent), and height 0 the default line height of 16 pixels.
QFont DescribedFont(const LOGFONTA& description);

} // namespace platform::qt
