#include "present/show_device.h"

#include <span>

#include "form/control_ids.h"
#include "names/class_names.h"
#include "names/device_names.h"
#include "platform/win/window.h"
#include "present/header_fields.h"
#include "present/show_hex_dump.h"

namespace present {
namespace {

void SetControlText(HWND dialog, int control, const char* text) {
    SetWindowTextA(GetDlgItem(dialog, control), text);
}

void ShowFields(HWND dialog, const PciDeviceRecord& record, std::span<const HeaderField> fields) {
    for (const HeaderField& field : fields) {
        const std::uint32_t value = ReadField(record, field);
        SetControlText(dialog, field.control, FormatValue(value, field.format).c_str());
        for (const Indicator& indicator : field.indicators) {
            const WPARAM check = IsOn(indicator, value) ? BST_CHECKED : BST_UNCHECKED;
            SendMessageA(GetDlgItem(dialog, indicator.control), BM_SETCHECK, check, 0);
        }
    }
}

void ShowDeviceNames(HWND dialog, const PciDeviceRecord& record) {
    char vendorText[kNameTextSize] = "";
    char deviceText[kNameTextSize] = "";
    LookupDeviceNames(ConfigWord(record, pci_header::kVendorId), ConfigWord(record, pci_header::kDeviceId),
                      vendorText, deviceText);
    SetControlText(dialog, IDC_VENDOR_NAME, vendorText);
    SetControlText(dialog, IDC_DEVICE_NAME, deviceText);
}

void ShowClassNames(HWND dialog, const PciDeviceRecord& record) {
    const char* baseClassText = "";
    const char* subclassText = "";
    LookupClassNames(ConfigByte(record, pci_header::kBaseClass), ConfigByte(record, pci_header::kSubClass),
                     baseClassText, subclassText);
    SetControlText(dialog, IDC_BASE_CLASS_NAME, baseClassText);
    SetControlText(dialog, IDC_SUB_CLASS_NAME, subclassText);
}

} // namespace

void ShowDevice(HWND dialog, const PciDeviceRecord& record, HFONT dumpFont) {
    ShowFields(dialog, record, kFieldsBeforeDeviceNames);
    ShowDeviceNames(dialog, record);
    ShowFields(dialog, record, kFieldsBeforeClassNames);
    ShowClassNames(dialog, record);
    ShowFields(dialog, record, kFieldsAfterClassNames);
    ShowHexDump(dialog, record, dumpFont);
}

} // namespace present
