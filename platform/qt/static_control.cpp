// Static controls: text labels (left, centred or right aligned, word-wrapping at
// blanks unless SS_LEFTNOWORDWRAP) and icons (SS_ICON).
#include "platform/qt/control.h"

#include "platform/qt/gdi_objects.h"
#include "platform/qt/mnemonic.h"

#include <QFontMetrics>
#include <QLabel>

namespace platform::qt {
namespace {

class StaticText final : public Control {
public:
    StaticText(DialogWindow& dialog, QLabel* label, const resources::DialogItem& item)
        : Control(dialog, label, item), label_(label) {
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignTop | Alignment(item.style));
        SetText(QString::fromStdString(item.text));
    }
    // With a buddy, Qt shows "&x" as the underlined mnemonic x, and "&&" as "&".
    void PointMnemonicAt(QWidget* next) override {
        if (!(Style() & SS_NOPREFIX) && label_->text().contains(u'&'))
            label_->setBuddy(next);
    }

private:
    static Qt::Alignment Alignment(std::uint32_t style) {
        switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            return Qt::AlignHCenter;
        case SS_RIGHT:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
        }
    }
    QString Text() const override { return text_; }
    void SetText(const QString& text) override {
        text_ = text;
        const bool wraps = (Style() & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        label_->setText(wraps ? WrappedAtBlanks(text) : text);
    }
    // As classic text drawing wraps: a line breaks only at a blank, after as many
    // words as fit the label's width; a word wider than that stands alone.
    QString WrappedAtBlanks(const QString& text) const {
        const QFontMetrics metrics(label_->font());
        const bool prefix = !(Style() & SS_NOPREFIX);
        const auto width = [&](const QString& line) {
            return metrics.horizontalAdvance(prefix ? ParseMnemonic(line).shown : line);
        };
        QStringList lines;
        for (const QString& paragraph : text.split(u'\n')) {
            QString line;
            for (const QString& word : paragraph.split(u' ')) {
                if (line.isNull()) {
                    line = word;
                } else if (width(line + u' ' + word) <= label_->width()) {
                    line += u' ' + word;
                } else {
                    lines.push_back(line);
                    line = word;
                }
            }
            lines.push_back(line);
        }
        return lines.join(u'\n');
    }

    QLabel* label_;
    QString text_;
};

// Shows its icon at the standard icon size, whatever the template's size.
class StaticIcon final : public Control {
public:
    StaticIcon(DialogWindow& dialog, QLabel* label, const resources::DialogItem& item)
        : Control(dialog, label, item), label_(label) {
        if (item.textResource)
            SetIcon(ProgramIcon(*item.textResource));
    }

private:
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(icon_);
        default:
            return DefaultProcessing(message, wParam, lParam);
        }
    }
    void SetIcon(HICON icon) {
        const QIcon* image = IconFromHandle(icon);
        icon_ = image ? icon : nullptr;
        label_->setPixmap(image ? image->pixmap(kIconSize, kIconSize) : QPixmap());
    }
    QString Text() const override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

    QLabel* label_;
    HICON icon_ = nullptr;
    QString text_;
};

} // namespace

std::unique_ptr<Control> CreateStatic(DialogWindow& dialog, QWidget* parent, const resources::DialogItem& item,
                                      const QRect& pixels) {
    auto* label = new QLabel(parent);
    if ((item.style & SS_TYPEMASK) == SS_ICON) {
        label->setGeometry(pixels.x(), pixels.y(), kIconSize, kIconSize);
        return std::make_unique<StaticIcon>(dialog, label, item);
    }
    label->setGeometry(pixels);
    return std::make_unique<StaticText>(dialog, label, item);
}

} // namespace platform::qt
