// The system menu's Move, as on the classic desktop: the arrow keys move the window,
// Enter (or a click) ends the move where the window stands, Escape puts it back.
#pragma once

class QWidget;

namespace platform::qt {

// Starts moving `window` with the keys; the move ends by itself when the window
// goes or stops being the active one.
void StartKeyboardMove(QWidget* window);

} // namespace platform::qt
