/*
 * Looks a control number up in the presentation tables, reads that field's value from the record,
 * and builds from it the text and the set of lit indicators. The stream operator lets a failed
 * gtest comparison print both parts.
 */
#include "tests/present/field_view.h"

#include <span>
#include <stdexcept>

#include "present/header_fields.h"

namespace {

const present::HeaderField& FieldOf(int control) {
    using Run = std::span<const present::HeaderField>;
    // The tables are searched in this order and the first match wins.
    for (Run run : {Run(present::kFieldsBeforeDeviceNames), Run(present::kFieldsBeforeClassNames),
                    Run(present::kFieldsAfterClassNames)}) {
        for (const present::HeaderField& field : run) {
            if (field.control == control) return field;
        }
    }
    throw std::out_of_range("no value field " + std::to_string(control));
}

} // namespace

std::ostream& operator<<(std::ostream& out, const FieldView& view) {
    out << '"' << view.text << "\" on:";
    for (int control : view.on) out << ' ' << control;
    return out;
}

FieldView ViewField(const PciDeviceRecord& record, int control) {
    const present::HeaderField& field = FieldOf(control);
    const std::uint32_t value = present::ReadField(record, field);
    FieldView view{present::FormatValue(value, field.format), {}};
    for (const present::Indicator& indicator : field.indicators) {
        // Indicators are judged on the raw value, never on the formatted text.
        if (present::IsOn(indicator, value)) view.on.insert(indicator.control);
    }
    return view;
}
