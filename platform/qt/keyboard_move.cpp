#include "platform/qt/keyboard_move.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace platform::qt {
namespace {

// How far one arrow key moves the window, in pixels.
constexpr int kStep = 8;

class KeyboardMove final : public QObject {
public:
    explicit KeyboardMove(QWidget* window) : QObject(window), window_(window), start_(window->pos()) {}

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            return Key(static_cast<const QKeyEvent&>(*event));
        case QEvent::MouseButtonPress:
            End();
            return false;
        case QEvent::WindowDeactivate:
            // The system menu's popup closing may leave a deactivation behind it: the
            // move ends only when the window stays inactive.
            if (watched == window_)
                QTimer::singleShot(0, this, [this] {
                    if (!window_->isActiveWindow())
                        End();
                });
            return false;
        default:
            return false;
        }
    }

    bool Key(const QKeyEvent& key) {
        switch (key.key()) {
        case Qt::Key_Left:
            window_->move(window_->pos() + QPoint(-kStep, 0));
            return true;
        case Qt::Key_Right:
            window_->move(window_->pos() + QPoint(kStep, 0));
            return true;
        case Qt::Key_Up:
            window_->move(window_->pos() + QPoint(0, -kStep));
            return true;
        case Qt::Key_Down:
            window_->move(window_->pos() + QPoint(0, kStep));
            return true;
        case Qt::Key_Escape:
            window_->move(start_);
            End();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            End();
            return true;
        default:
            return true; // other keys do nothing while the window moves
        }
    }

    void End() {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QPoint start_;
};

} // namespace

void StartKeyboardMove(QWidget* window) {
    // Installed last, the move sees the keys before the dialog manager does.
    QCoreApplication::instance()->installEventFilter(new KeyboardMove(window));
}

} // namespace platform::qt
