#include "platform/qt/dialog_style.h"

#include "platform/qt/mnemonic.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace platform::qt {
namespace {

// The classic grey of disabled text and the white of its embossing.
const QColor kGrayText(128, 128, 128);
const QColor kEmboss(255, 255, 255);
// The classic scroll bar's width, which is also a combo box's drop button's, and the
// frame around a combo box.
constexpr int kScrollBarWidth = 17;
constexpr int kComboFrame = 2;

} // namespace

DialogStyle::DialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void DialogStyle::polish(QPalette& palette) {
    QProxyStyle::polish(palette);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, kGrayText);
    palette.setColor(QPalette::Disabled, QPalette::Light, kEmboss);
}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_CheckBoxLabelSpacing: // the text of a check box stands 5 pixels after its box
        return 5;
    case PM_ScrollBarExtent:
        return kScrollBarWidth;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// An edit field's text: its glyphs' top 5 pixels and their left 4 pixels inside the
// field's edges.
QRect DialogStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    return element == SE_LineEditContents ? rect.translated(-1, -1) : rect;
}

// A combo box's drop button fills the height inside its 2-pixel frame and is as wide
// as a scroll bar; its text field reaches from the frame to the button.
QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                  const QWidget* widget) const {
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect inside = option->rect.adjusted(kComboFrame, kComboFrame, -kComboFrame, -kComboFrame);
    const QRect arrow(inside.right() + 1 - kScrollBarWidth, inside.top(), kScrollBarWidth, inside.height());
    const QRect field(inside.left(), inside.top(), arrow.left() - inside.left(), inside.height() - 1);
    return visualRect(option->direction, option->rect, part == SC_ComboBoxArrow ? arrow : field);
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // A disabled check box keeps its sunken border, its box filled with the face colour
    // and its check mark grey.
    if (element == PE_IndicatorCheckBox && !(option->state & State_Enabled)) {
        QStyleOption enabled = *option;
        enabled.state |= State_Enabled;
        enabled.palette.setCurrentColorGroup(QPalette::Active);
        enabled.palette.setBrush(QPalette::Active, QPalette::Base, option->palette.button());
        enabled.palette.setColor(QPalette::Active, QPalette::Text, kGrayText);
        enabled.palette.setColor(QPalette::Active, QPalette::WindowText, kGrayText);
        QProxyStyle::drawPrimitive(element, &enabled, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DialogStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // The default push button: a 1-pixel black frame around the button's usual bevel.
    if (element == CE_PushButtonBevel && button && (button->features & QStyleOptionButton::DefaultButton)) {
        painter->save();
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        QStyleOptionButton inner = *button;
        inner.rect = option->rect.adjusted(1, 1, -1, -1);
        inner.features &= ~QStyleOptionButton::DefaultButton;
        QProxyStyle::drawControl(element, &inner, painter, widget);
        return;
    }
    // A check box's box and text stand a pixel above the middle of its height.
    if (element == CE_CheckBox) {
        painter->save();
        painter->translate(0, -1);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A mnemonic's underline is 1 pixel thick, right below the baseline, whatever line
// thickness Qt gives the font; text of more than one line keeps Qt's.
void DialogStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                               bool enabled, const QString& text, QPalette::ColorRole role) const {
    const auto [shown, letter] = ParseMnemonic(text);
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect box = metrics.boundingRect(rect, flags & ~Qt::TextShowMnemonic, shown);
    if (!(flags & Qt::TextShowMnemonic) || letter < 0 || box.height() > metrics.height()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        return;
    }
    QProxyStyle::drawItemText(painter, rect, (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic, palette,
                              enabled, text, role);
    const int x = box.left() + metrics.horizontalAdvance(shown.left(letter));
    const int y = box.top() + metrics.ascent() + 1;
    const int width = metrics.horizontalAdvance(shown.at(letter));
    const auto underline = [&](int dx, const QColor& color) { painter->fillRect(x + dx, y + dx, width, 1, color); };
    if (!enabled)
        underline(1, palette.color(QPalette::Light));
    underline(0, enabled ? palette.color(role) : palette.color(QPalette::Disabled, role));
}

} // namespace platform::qt
