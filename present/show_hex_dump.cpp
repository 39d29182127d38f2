#include "present/show_hex_dump.h"

#include "form/control_ids.h"
#include "present/header_format.h"
#include "platform/win/window.h"

namespace present {

void ShowHexDump(HWND dialog, const PciDeviceRecord& record, HFONT dumpFont) {
    const HWND list = GetDlgItem(dialog, IDC_HEX_DUMP);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(dumpFont), FALSE);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : FormatHexDump(record)) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

} // namespace present
