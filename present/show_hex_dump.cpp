#include "present/show_hex_dump.h"

#include "form/control_ids.h"
#include "present/header_format.h"
#include "platform/win/window.h"

#include <string>

namespace present {
namespace {

// Whether `list` holds exactly `lines`, in order.
bool Holds(HWND list, const std::array<std::string, kHexDumpLineCount>& lines) {
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) != static_cast<LRESULT>(lines.size())) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (SendMessageA(list, LB_GETTEXTLEN, i, 0) != static_cast<LRESULT>(lines[i].size())) return false;
        std::string text(lines[i].size() + 1, '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (text.compare(0, lines[i].size(), lines[i]) != 0) return false;
    }
    return true;
}

} // namespace

void ShowHexDump(HWND dialog, const PciDeviceRecord& record, HFONT dumpFont) {
    const HWND list = GetDlgItem(dialog, IDC_HEX_DUMP);
    const auto lines = FormatHexDump(record);
    if (Holds(list, lines)) return;  // the same bytes again (a refresh): nothing to draw anew
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(dumpFont), FALSE);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

} // namespace present
