// Combo boxes: the drop-down kind with an editable text field. The user chooses an
// entry from the list (mouse or keys), which the dialog hears as CBN_SELCHANGE;
// typing in the field changes only the field: it never adds an entry nor changes
// the selection. The mouse wheel chooses an entry only while the box has the focus.
#include "platform/qt/control.h"

#include "platform/qt/combo_entries.h"
#include "platform/qt/utf8_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>

#include <exception>
#include <optional>

namespace platform::qt {
namespace {

// Qt's combo box turns the wheel over it into a choice even without the focus.
class FocusedWheelComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

private:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

class ComboBox final : public Control {
public:
    ComboBox(DialogWindow& dialog, QComboBox* combo, const resources::DialogItem& item, int listHeight)
        : Control(dialog, combo, item), combo_(combo), entries_(new ComboEntries(combo)) {
        combo_->setModel(entries_);
        combo_->installEventFilter(entries_);
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);
        // The field's own end of editing would pick the entry whose text was typed.
        QObject::disconnect(combo_->lineEdit(), &QLineEdit::editingFinished, combo_, nullptr);
        combo_->lineEdit()->setFocusPolicy(combo_->focusPolicy());
        // The template's height is the open list's: as many lines as fit below the field.
        const int lineHeight = std::max(1, combo_->fontMetrics().height());
        combo_->setMaxVisibleItems(std::max(1, (listHeight - combo_->height()) / lineHeight));
        QObject::connect(combo_, &QComboBox::activated, combo_, [this] { Notify(CBN_SELCHANGE); });
    }

    void RefuseNextEntry(LRESULT code) { refusal_ = code; }
    // The dialog manager selects the whole text of the field it gives the focus to.
    void TakeDialogFocus() override {
        Control::TakeDialogFocus();
        combo_->lineEdit()->selectAll();
    }

private:
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Entries waiting to be shown stay waiting only while more of them are added.
        if (message != CB_ADDSTRING && message != CB_SETITEMDATA)
            entries_->Commit();
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        const bool valid = index >= 0 && index < entries_->Count();
        switch (message) {
        case CB_ADDSTRING:
            if (refusal_) {
                const LRESULT code = *refusal_;
                refusal_.reset();
                return code;
            }
            return entries_->Append(FromUtf8(reinterpret_cast<LPCSTR>(lParam)));
        case CB_INITSTORAGE:
            // The strings' bytes (lParam) are each allocated as they come.
            try {
                return index >= 0 ? entries_->Reserve(index) : CB_ERRSPACE;
            } catch (const std::exception&) {  // more than the system has
                return CB_ERRSPACE;
            }
        case CB_SETITEMDATA:
            if (!valid)
                return CB_ERR;
            entries_->SetNumber(index, lParam);
            return TRUE;
        case CB_GETITEMDATA:
            return valid ? static_cast<LRESULT>(combo_->itemData(index, ComboEntries::kDataRole).toLongLong()) : CB_ERR;
        case CB_SETCURSEL:
            // Shows the entry's text in the field; no notification.
            combo_->setCurrentIndex(valid ? index : -1);
            if (!valid)
                combo_->setEditText(QString());
            return valid ? index : CB_ERR;
        case CB_GETCURSEL:
            return combo_->currentIndex();
        case CB_GETCOUNT:
            return combo_->count();
        case CB_GETLBTEXTLEN:
            return valid ? Utf8Length(combo_->itemText(index)) : CB_ERR;
        case CB_GETLBTEXT: {
            // The caller's buffer holds CB_GETLBTEXTLEN + 1 bytes, as the message requires.
            if (!valid || !lParam)
                return CB_ERR;
            return CopyWholeUtf8(combo_->itemText(index), reinterpret_cast<LPSTR>(lParam));
        }
        case CB_RESETCONTENT:
            combo_->clear();
            combo_->setEditText(QString());
            return 0;
        default:
            return DefaultProcessing(message, wParam, lParam);
        }
    }
    QString Text() const override { return combo_->currentText(); }
    void SetText(const QString& text) override { combo_->setEditText(text); }

    QComboBox* combo_;
    ComboEntries* entries_; // owned by the combo box
    std::optional<LRESULT> refusal_;
};

} // namespace

std::unique_ptr<Control> CreateComboBox(DialogWindow& dialog, QWidget* parent, const resources::DialogItem& item,
                                        const QRect& pixels) {
    if ((item.style & 0x3) != CBS_DROPDOWN)
        return nullptr;
    auto* combo = new FocusedWheelComboBox(parent);
    // Closed, the box is one line high: its text and 8 pixels of frame and margins.
    combo->setEditable(true);
    combo->setGeometry(pixels.x(), pixels.y(), pixels.width(), combo->fontMetrics().height() + 8);
    return std::make_unique<ComboBox>(dialog, combo, item, pixels.height());
}

bool RefuseNextComboEntry(WindowObject& window, LRESULT code) {
    auto* combo = dynamic_cast<ComboBox*>(&window);
    if (combo)
        combo->RefuseNextEntry(code);
    return combo != nullptr;
}

} // namespace platform::qt
