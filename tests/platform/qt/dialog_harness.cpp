#include "tests/platform/qt/dialog_harness.h"

#include "platform/qt/window_object.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

INT_PTR DialogRun::Run(int templateId, HWND parent) {
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(static_cast<WORD>(templateId)), parent, Procedure,
                           reinterpret_cast<LPARAM>(this));
}

void DialogRun::End(HWND dialog, INT_PTR result) {
    ended_ = true;
    EndDialog(dialog, result);
}

std::vector<WPARAM> DialogRun::Commands() const {
    std::vector<WPARAM> commands;
    for (const ReceivedMessage& received : messages_)
        if (received.message == WM_COMMAND)
            commands.push_back(received.wParam);
    return commands;
}

bool DialogRun::Received(UINT message) const {
    for (const ReceivedMessage& received : messages_)
        if (received.message == message)
            return true;
    return false;
}

INT_PTR DialogRun::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    auto* run = reinterpret_cast<DialogRun*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return run ? run->Handle(dialog, message, wParam, lParam) : FALSE;
}

INT_PTR DialogRun::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    messages_.push_back({message, wParam, lParam});
    if (message == WM_INITDIALOG) {
        dialog_ = dialog;
        // Bound to the window, so that it never fires for a dialog that has gone.
        QWidget* widget = WidgetOf(dialog);
        QTimer::singleShot(0, widget, [this, dialog, widget] {
            const bool active = QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget; });
            if (active && !ended_ && whileOpen)
                whileOpen(dialog);
            if (!ended_)
                End(dialog, kLeftOpen);
        });
    }
    if (handler)
        if (const auto answer = handler(dialog, message, wParam, lParam))
            return *answer;
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        End(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

QWidget* WidgetOf(HWND window) {
    const auto* object = platform::qt::WindowObject::FromHandle(window);
    return object ? object->Widget() : nullptr;
}

QWidget* FocusIn(HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    if (!window || !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return window;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : window;
}

QWidget* ActiveModal() {
    QWidget* modal = nullptr;
    const bool active = QTest::qWaitFor([&modal] {
        modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() && QApplication::activeWindow() == modal;
    });
    return active ? modal : nullptr;
}
