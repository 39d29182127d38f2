// Device contexts for painting: a painter on a dialog's widget during its paint
// event, otherwise (outside it, or while the window is minimized) on an image of
// the window's client area.
#pragma once

#include "platform/win/window.h"

namespace platform::qt {

// Fills everything the device context paints on with its window's background;
// false for a handle that names no device context.
bool FillBackground(HDC dc);

} // namespace platform::qt
