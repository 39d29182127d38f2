/*
 * Runs the dialog template modally, hands the live window to a test's scenario and closes it
 * again. ReadForm can be called from within that scenario to copy the texts, checked indicators
 * and hex dump into plain containers, which stay usable after the window is gone. The two control
 * lists decide what it visits.
 */
#include "tests/present/form_harness.h"

#include <QTimer>

#include "platform/win/window.h"
#include "ui/resource.h"

const std::vector<int> kValueFields = {
    IDC_VENDOR_ID,   IDC_VENDOR_NAME, IDC_DEVICE_NAME, IDC_DEVICE_ID,   IDC_STATUS,      IDC_COMMAND,
    IDC_BASE_CLASS,  IDC_SUB_CLASS,   IDC_BASE_CLASS_NAME, IDC_SUB_CLASS_NAME,
    IDC_PROG_IF,     IDC_REVISION_ID, IDC_BIST,        IDC_LATENCY,     IDC_CACHE_LINE,
    IDC_BAR0,        IDC_BAR1,        IDC_BAR2,        IDC_BAR3,        IDC_BAR4,        IDC_BAR5,
    IDC_RESERVED_28, IDC_RESERVED_2C, IDC_RESERVED_34, IDC_RESERVED_38, IDC_ROM_ADDRESS,
    IDC_MIN_GNT,     IDC_MAX_LAT,     IDC_INTERRUPT_LINE, IDC_INTERRUPT_PIN,
};

const std::vector<int> kIndicators = {
    IDC_STATUS_PE,     IDC_STATUS_SE,     IDC_STATUS_MA,     IDC_STATUS_TA,     IDC_STATUS_SA,
    IDC_STATUS_FAST,   IDC_STATUS_MED,    IDC_STATUS_SLOW,   IDC_STATUS_DP,     IDC_STATUS_B2B,
    IDC_COMMAND_B2B,   IDC_COMMAND_SERR,  IDC_COMMAND_WAIT,  IDC_COMMAND_PE,    IDC_COMMAND_VGA,
    IDC_COMMAND_MWI,   IDC_COMMAND_SPC,   IDC_COMMAND_BUSM,  IDC_COMMAND_MEM,   IDC_COMMAND_IO,
    IDC_BAR0_IO,       IDC_BAR0_PREFETCH, IDC_BAR0_32,       IDC_BAR0_1MB,      IDC_BAR0_64,
    IDC_BAR1_IO,       IDC_BAR1_PREFETCH, IDC_BAR1_32,       IDC_BAR1_1MB,      IDC_BAR1_64,
    IDC_BAR2_IO,       IDC_BAR2_PREFETCH, IDC_BAR2_32,       IDC_BAR2_1MB,      IDC_BAR2_64,
    IDC_BAR3_IO,       IDC_BAR3_PREFETCH, IDC_BAR3_32,       IDC_BAR3_1MB,      IDC_BAR3_64,
    IDC_BAR4_IO,       IDC_BAR4_PREFETCH, IDC_BAR4_32,       IDC_BAR4_1MB,      IDC_BAR4_64,
    IDC_BAR5_IO,       IDC_BAR5_PREFETCH, IDC_BAR5_32,       IDC_BAR5_1MB,      IDC_BAR5_64,
    IDC_ROM_ENABLE,    IDC_PIN_A,         IDC_PIN_B,         IDC_PIN_C,         IDC_PIN_D,
};

// Blocks until the dialog has ended. That is why the address of the scenario can travel through
// the init parameter: the caller's function object outlives the modal run.
bool OnLiveForm(const std::function<void(HWND)>& scenario) {
    const DLGPROC proc = [](HWND dialog, UINT message, WPARAM, LPARAM initParam) -> INT_PTR {
        if (message != WM_INITDIALOG) return FALSE;
        const auto* run = reinterpret_cast<const std::function<void(HWND)>*>(initParam);
        // WM_INITDIALOG arrives before the modal loop is running, so a zero timer puts the
        // scenario off until events are dispatched. The handle and pointer are captured by value
        // because the lambda outlives this call.
        QTimer::singleShot(0, [dialog, run] {
            (*run)(dialog);
            // IDOK is the result that makes OnLiveForm return true; a failed creation yields 0 or
            // -1, hence false.
            EndDialog(dialog, IDOK);
        });
        return TRUE;
    };
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BUSLENS_DIALOG), nullptr, proc,
                           reinterpret_cast<LPARAM>(&scenario)) == IDOK;
}

FormState ReadForm(HWND dialog) {
    FormState state;
    for (int control : kValueFields) {
        // Holds 511 characters and the terminator; longer text would be cut.
        char text[512] = "";
        GetWindowTextA(GetDlgItem(dialog, control), text, sizeof text);
        state.texts[control] = text;
    }
    for (int control : kIndicators) {
        if (SendMessageA(GetDlgItem(dialog, control), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            state.checked.insert(control);
        }
    }
    const HWND list = GetDlgItem(dialog, IDC_HEX_DUMP);
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT line = 0; line < count; ++line) {
        // LB_GETTEXTLEN leaves out the terminator, which LB_GETTEXT writes, so one more byte is
        // needed.
        std::vector<char> text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, line, 0)) + 1);
        SendMessageA(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
        state.dump.emplace_back(text.data());
    }
    return state;
}
