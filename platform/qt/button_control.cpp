// Buttons: push buttons (default or not) and check boxes.
#include "platform/qt/control.h"

#include <QCheckBox>
#include <QPushButton>

namespace platform::qt {
namespace {

class PushButton final : public Control {
public:
    PushButton(DialogWindow& dialog, QPushButton* button, const resources::DialogItem& item)
        : Control(dialog, button, item), button_(button) {
        button_->setText(QString::fromStdString(item.text));
        button_->setAutoDefault(false);
        QObject::connect(button_, &QPushButton::clicked, button_, [this] { Notify(BN_CLICKED); });
    }
    bool IsPushButton() const override { return true; }
    void ShowAsDefault(bool on) override { button_->setDefault(on); }

private:
    QString Text() const override { return button_->text(); }
    void SetText(const QString& text) override { button_->setText(text); }

    QPushButton* button_;
};

class CheckBox final : public Control {
public:
    CheckBox(DialogWindow& dialog, QCheckBox* box, const resources::DialogItem& item)
        : Control(dialog, box, item), box_(box) {
        box_->setText(QString::fromStdString(item.text));
        if (item.style & BS_LEFTTEXT)
            box_->setLayoutDirection(Qt::RightToLeft);
        // Only an automatic check box changes its state when clicked.
        const bool automatic = (item.style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
        QObject::connect(box_, &QCheckBox::clicked, box_, [this, automatic](bool checked) {
            if (!automatic)
                box_->setChecked(!checked);
            Notify(BN_CLICKED);
        });
    }

private:
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case BM_SETCHECK:
            box_->setChecked(wParam == BST_CHECKED);
            return 0;
        case BM_GETCHECK:
            return box_->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        default:
            return DefaultProcessing(message, wParam, lParam);
        }
    }
    QString Text() const override { return box_->text(); }
    void SetText(const QString& text) override { box_->setText(text); }

    QCheckBox* box_;
};

} // namespace

std::unique_ptr<Control> CreateButton(DialogWindow& dialog, QWidget* parent, const resources::DialogItem& item,
                                      const QRect& pixels) {
    switch (item.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
        auto* button = new QPushButton(parent);
        button->setGeometry(pixels);
        return std::make_unique<PushButton>(dialog, button, item);
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        auto* box = new QCheckBox(parent);
        box->setGeometry(pixels);
        return std::make_unique<CheckBox>(dialog, box, item);
    }
    default:
        return nullptr;
    }
}

} // namespace platform::qt
