#include "tests/platform/framework/modal_helpers.h"

#include <QApplication>
#include <QtTest/QTest>

INT_PTR RunModal(CDialog& dialog, std::function<void()> whileOpen) {
    QTimer::singleShot(0, std::move(whileOpen));
    return dialog.DoModal();
}

QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

QWidget* ModalControl(int controlId) {
    QWidget* window = ModalWindow();
    return window != nullptr ? window->findChild<QWidget*>(QString::number(controlId)) : nullptr;
}

MessageBoxCloser::MessageBoxCloser() {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        m_poll.stop();
        seen = SeenMessageBox{ box->text(), box->windowTitle(), box->icon() };
        QTest::keyClick(box, Qt::Key_Enter);
    });
    m_poll.start();
}
