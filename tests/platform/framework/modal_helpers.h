// Running framework dialogs in tests and acting on them as a user does.
#pragma once

#include <functional>
#include <optional>

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/framework/dialog.h"

// Runs `dialog` modally; `whileOpen` runs inside its modal loop once it is shown and
// must end it. Returns DoModal's result.
INT_PTR RunModal(CDialog& dialog, std::function<void()> whileOpen);

// The window of the innermost modal run, and one of its controls by number.
QWidget* ModalWindow();
QWidget* ModalControl(int controlId);

struct SeenMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
};

// Reads the next message box that opens while it exists and closes it with Enter.
class MessageBoxCloser {
public:
    MessageBoxCloser();
    std::optional<SeenMessageBox> seen;

private:
    QTimer m_poll;
};
