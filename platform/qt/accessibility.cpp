#include "platform/qt/accessibility.h"

#include "platform/qt/control.h"
#include "platform/win/styles.h"

#include <cstdlib>

namespace platform::qt {
namespace {

using resources::DialogItem;

// How far, in dialog units, a label may stand above or below the row it labels.
constexpr int kRowTolerance = 3;

bool IsLabel(const DialogItem& item) {
    return HasClass(item, "static") && (item.style & SS_TYPEMASK) != SS_ICON && !item.text.empty();
}

bool IsCheckBox(const DialogItem& item) {
    const auto kind = item.style & BS_TYPEMASK;
    return HasClass(item, "button") && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX);
}

bool IsField(const DialogItem& item) {
    return HasClass(item, "edit") || HasClass(item, "combobox") || HasClass(item, "listbox");
}

// The label closest to the left in the control's row; else the one whose bottom
// meets the control's top and that overlaps it sideways.
const DialogItem* RowLabel(const std::vector<DialogItem>& items, const DialogItem& control) {
    const DialogItem* left = nullptr;
    const DialogItem* above = nullptr;
    for (const DialogItem& label : items) {
        if (!IsLabel(label))
            continue;
        const int right = label.x + label.cx;
        const int bottom = label.y + label.cy;
        if (std::abs(label.y - control.y) <= kRowTolerance && right <= control.x + kRowTolerance) {
            if (!left || right > left->x + left->cx)
                left = &label;
        } else if (std::abs(control.y - bottom) <= kRowTolerance && label.x < control.x + control.cx &&
                   control.x < right) {
            if (!above || bottom > above->y + above->cy)
                above = &label;
        }
    }
    return left ? left : above;
}

} // namespace

std::vector<QString> AccessibleNames(const std::vector<DialogItem>& items) {
    std::vector<QString> names(items.size());
    // A check box shows a condition of the field before it in template order, which is
    // not always the field of the row it stands in (a column of indicators may reach
    // into the rows above and below): it is named after that field.
    QString fieldName;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DialogItem& item = items[i];
        if (!IsField(item) && !IsCheckBox(item))
            continue;
        const DialogItem* label = RowLabel(items, item);
        const QString row = label ? QString::fromStdString(label->text).remove(u'&') : QString();
        if (IsField(item)) {
            names[i] = row;
            fieldName = row;
            continue;
        }
        const QString owner = fieldName.isEmpty() ? row : fieldName;
        if (!owner.isEmpty())
            names[i] = owner + u' ' + QString::fromStdString(item.text).remove(u'&');
    }
    return names;
}

} // namespace platform::qt
