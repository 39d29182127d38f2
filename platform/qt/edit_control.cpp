// Edit controls: single-line ones, and multi-line ones (ES_MULTILINE) that wrap their
// text at blanks and scroll it with WS_VSCROLL.
#include "platform/qt/control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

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
    // A new text shows from its beginning, as the caret goes to its start. The same
    // text again draws nothing anew.
    void SetText(const QString& text) override {
        if (text != edit_->text()) edit_->setText(text);
        edit_->setCursorPosition(0);
    }

    QLineEdit* edit_;
};

class MultilineEdit final : public Control {
public:
    MultilineEdit(DialogWindow& dialog, QPlainTextEdit* edit, const resources::DialogItem& item)
        : Control(dialog, edit, item), edit_(edit) {
        if (!(item.style & WS_BORDER))
            edit_->setFrameShape(QFrame::NoFrame);
        edit_->setVerticalScrollBarPolicy(item.style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->setWordWrapMode(QTextOption::WordWrap);
        edit_->setTabChangesFocus(true);
        if (item.style & ES_READONLY) {
            edit_->setReadOnly(true);
            edit_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
            QPalette palette = edit_->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit_->setPalette(palette);
        }
        SetText(QString::fromStdString(item.text));
    }

private:
    // Lines end in CR LF in the control's text, as the classic edit control keeps them.
    QString Text() const override { return edit_->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }
    void SetText(const QString& text) override {
        QString lines = text;
        edit_->setPlainText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    QPlainTextEdit* edit_;
};

} // namespace

std::unique_ptr<Control> CreateEdit(DialogWindow& dialog, QWidget* parent, const resources::DialogItem& item,
                                    const QRect& pixels) {
    if (item.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setGeometry(pixels);
        return std::make_unique<MultilineEdit>(dialog, edit, item);
    }
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(pixels);
    return std::make_unique<Edit>(dialog, edit, item);
}

} // namespace platform::qt
