#include "platform/qt/test_seams.h"

#include "platform/qt/control.h"
#include "platform/qt/dialog_window.h"

namespace platform::qt::seams {

bool RefuseNextComboEntry(HWND comboBox, LRESULT code) {
    WindowObject* window = WindowObject::FromHandle(comboBox);
    return window && platform::qt::RefuseNextComboEntry(*window, code);
}

QImage LastOffscreenPaint(HWND dialog) {
    const auto* window = dynamic_cast<DialogWindow*>(WindowObject::FromHandle(dialog));
    return window ? window->OffscreenPaint() : QImage();
}

} // namespace platform::qt::seams
