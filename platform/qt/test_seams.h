// Seams for tests: the few things the real layer cannot be made to do on demand.
#pragma once

#include "platform/win/window.h"

#include <QImage>

namespace platform::qt::seams {

// The combo box answers its next CB_ADDSTRING with `code` (CB_ERR or CB_ERRSPACE)
// and adds nothing, as a real one does when it runs out of memory. False when the
// window is no combo box.
bool RefuseNextComboEntry(HWND comboBox, LRESULT code);

// What was last painted on the window outside its paint event (while minimized:
// its iconic image); a null image when nothing was.
QImage LastOffscreenPaint(HWND dialog);

} // namespace platform::qt::seams
