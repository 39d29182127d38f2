// Single-line edit controls.
#include "platform/qt/control.h"

#include <QLineEdit>

namespace platform::qt {
namespace {

class Edit final : public Control {
public:
    Edit(DialogWindow& dialog, QLineEdit* edit, const resources::DialogItem& item)
        : Control(dialog, edit, item), edit_(edit) {
        edit_->setFrame((item.style & WS_BORDER) != 0);
        if (item.style & ES_CENTER)
            edit_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (item.style & ES_RIGHT)
            edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (item.style & ES_READONLY) {
            // Read-only fields look it: the window's colour behind the text. The caret
            // still moves, so a long text can be brought into view.
            edit_->setReadOnly(true);
            QPalette palette = edit_->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit_->setPalette(palette);
        }
        SetText(QString::fromStdString(item.text));
    }

private:
    QString Text() const override { return edit_->text(); }
    // A new text shows from its beginning, as the caret goes to its start.
    void SetText(const QString& text) override {
        edit_->setText(text);
        edit_->setCursorPosition(0);
    }

    QLineEdit* edit_;
};

} // namespace

std::unique_ptr<Control> CreateEdit(DialogWindow& dialog, QWidget* parent, const resources::DialogItem& item,
                                    const QRect& pixels) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(pixels);
    return std::make_unique<Edit>(dialog, edit, item);
}

} // namespace platform::qt
