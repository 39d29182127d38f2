// One value field of form 102 as the presentation tables decode it from a record:
// its text and which of its indicators are on.
#pragma once

#include <ostream>
#include <set>
#include <string>

#include "pci/pci_device_record.h"

struct FieldView {
    std::string text;
    std::set<int> on;
    bool operator==(const FieldView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FieldView& view);

// Throws std::out_of_range when no value field has that control number.
FieldView ViewField(const PciDeviceRecord& record, int control);
