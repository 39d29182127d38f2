// Dialog units: a quarter of the dialog font's average character width across,
// an eighth of its height down.
#pragma once

#include <QFont>
#include <QRect>

namespace platform::qt {

// number × numerator / denominator, rounded half away from zero, with a 64-bit
// intermediate; -1 for a zero denominator or a result that does not fit an int.
int MulDiv(int number, int numerator, int denominator);

struct BaseUnits {
    int width = 0;  // the average width of the 52 letters A–Z a–z, rounded
    int height = 0; // the font's height
};
BaseUnits DialogBaseUnits(const QFont& font);

// A rectangle in dialog units (x, y, width, height) in pixels.
QRect ToPixels(const BaseUnits& base, int x, int y, int width, int height);

} // namespace platform::qt
