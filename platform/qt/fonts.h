// Fonts: the dialog font of a template and the font a LOGFONTA describes.
#pragma once

#include "platform/win/gdi.h"

#include <QFont>
#include <QString>

namespace platform::qt {

// Where fonts-wine puts its "MS Sans Serif": outside fontconfig's path, so the
// layer loads the file itself.
inline constexpr char kDialogFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
inline constexpr char kDialogFontFallback[] = "Liberation Sans";
// The fixed-pitch face of fonts-liberation, for fonts that ask for FIXED_PITCH.
inline constexpr char kFixedPitchFamily[] = "Liberation Mono";

// The font of a dialog template: "MS Sans Serif" (and the "MS Shell Dlg" aliases)
// is the face of fonts-wine, or Liberation Sans without it; another face is asked
// for by name. Its pixel size is the point size at 96 dpi, rounded.
QFont DialogFont(const QString& faceName, int pointSize);

// The font a description asks for: FIXED_PITCH gives a fixed-pitch face, height 0
// the size of the application's font, and any other height, of either sign, the
// character height in pixels.
QFont DescribedFont(const LOGFONTA& description);

} // namespace platform::qt
