// Names for screen readers, from the form itself: each edit field, combo box and
// list box is named by the label that the form places before it in its row (or,
// with none there, right above it; fields that share a label "Base/Sub Class" are
// a "Base Class" and a "Sub Class" in turn); each check box by the field before it
// in template order (or its row's label) and its own text. Dialogs have the dialog
// role.
#pragma once

#include "platform/resources/resources.h"

#include <QString>

#include <vector>

namespace platform::qt {

// One name per item, in template order; empty where the item needs none (labels,
// push buttons: their text names them) or the form gives no label.
std::vector<QString> AccessibleNames(const std::vector<resources::DialogItem>& items);

// Makes screen readers see each dialog's window as a dialog and read its combo boxes
// by their names.
void InstallAccessibleRoles();

} // namespace platform::qt
