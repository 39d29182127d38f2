// Message boxes: modal over their owner, with the caption, icon and text given.
#include "platform/qt/dialog_window.h"
#include "platform/qt/utf8_text.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

QMessageBox::Icon IconFor(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace platform::qt;
    // A run without windows (buslens --save) gives its messages on standard error.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", text ? text : "");
        return 0;
    }
    WindowObject* window = WindowObject::FromHandle(owner ? owner : GetActiveWindow());
    DialogWindow* ownerDialog = window ? &window->Dialog() : nullptr;
    QMessageBox box(IconFor(type), caption ? FromUtf8(caption) : QStringLiteral("Error"), FromUtf8(text),
                    QMessageBox::Ok, ownerDialog ? ownerDialog->Widget() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    ModalScope scope(ownerDialog);
    box.exec();
    if (ownerDialog)
        ownerDialog->Widget()->activateWindow();
    return IDOK;
}
