// The real program's window on a saved dump, headless: the same window as for the
// live machine, record for record, with the file's name in the caption, and no
// service registered, started or stopped.
#include "pci/dump_view.h"
#include "platform/framework/framework.h"
#include "tests/app/support/program_environment.h"
#include "tests/app/support/scripted_user.h"
#include "tests/driver/sysfs_tree.h"
#include "tests/support/root.h"
#include "ui/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Everything the window shows of one record: each control's text and check state,
// and the lines of the hex dump.
std::vector<std::string> RecordView() {
    std::vector<std::string> view;
    for (int id = IDC_DEVICE_LIST; id <= IDC_PIN_D; ++id) {
        HWND control = GetDlgItem(MainWindowHandle(), id);
        if (control == nullptr) continue;
        char text[256] = {};
        GetWindowTextA(control, text, sizeof text);
        view.push_back(std::to_string(id) + " " + text + " " + std::to_string(SendMessageA(control, BM_GETCHECK, 0, 0)));
    }
    HWND dump = GetDlgItem(MainWindowHandle(), IDC_HEX_DUMP);
    for (LRESULT line = 0; line < SendMessageA(dump, LB_GETCOUNT, 0, 0); ++line) {
        char text[256] = {};
        SendMessageA(dump, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        view.emplace_back(text);
    }
    return view;
}

struct WindowSeen {
    std::string caption;
    std::vector<std::string> entries;
    std::vector<std::vector<std::string>> records;  // as each entry shows it, chosen in turn
    std::vector<std::string> messages;
};

// One run of the program in which the user walks down the whole device list.
WindowSeen RunAndWalkTheList() {
    WindowSeen seen;
    ScriptedUser user;
    user.OnMainWindow([&seen](QWidget* window) {
        char caption[256] = {};
        GetWindowTextA(MainWindowHandle(), caption, sizeof caption);
        seen.caption = caption;
        HWND list = GetDlgItem(MainWindowHandle(), IDC_DEVICE_LIST);
        for (LRESULT i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            seen.entries.emplace_back(text);
            seen.records.push_back(RecordView());
            PressKey(window, IDC_DEVICE_LIST, Qt::Key_Down);
        }
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(AfxGetApp()->InitInstance(), FALSE);
    EXPECT_TRUE(user.finished());
    seen.messages = user.messageTexts();
    return seen;
}

class DumpWindow : public testing::Test {
protected:
    DumpWindow() {
        tree_.AddLspciFunction("0000:00:00.0", ConfigBytes(1));
        tree_.AddLspciFunction("0000:00:1f.3", ConfigBytes(2));
        tree_.AddLspciFunction("ffffff:ff:1f.7", ConfigBytes(3));
    }
    // Opens the tree's dump in `options`' form, as `buslens FILE` does, and runs the program.
    WindowSeen RunOnDump(const std::string& options) {
        const fs::path dump = fs::path(scratch_.path()) / "machine dump.txt";
        std::ofstream(dump) << tree_.Lspci(options);
        EXPECT_EQ(pci::OpenDump(dump.string()), 0u);
        return RunAndWalkTheList();
    }

    SysfsTree tree_;
    ScratchDirectory scratch_;
};

TEST_F(DumpWindow, ShowsTheFileInTheCaptionWithoutAnyService) {
    const ProgramEnvironment environment(tree_.root());
    const WindowSeen seen = RunOnDump("-xxx");
    EXPECT_EQ(seen.caption, "Bus Lens - machine dump.txt");
    EXPECT_EQ(seen.entries, (std::vector<std::string>{"(0) 0/0", "(0) 31/3", "(4294967295) 31/7"}));
    EXPECT_EQ(seen.messages, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(environment.stateDirectory())) << "no service is registered";
    EXPECT_FALSE(DriverDeviceOpens()) << "the dump's driver is stopped with the window";
    EXPECT_EQ(pci::OpenDumpName(), "");
    EXPECT_EQ(std::getenv("BUSLENS_DUMP_PATH"), nullptr) << "the driver's setting stays with the driver";
}

TEST_F(DumpWindow, ShowsExactlyWhatTheLiveMachineShows) {
    SKIP_UNLESS_ROOT();
    WindowSeen live;
    {
        const ProgramEnvironment environment(tree_.root());
        live = RunAndWalkTheList();
    }
    EXPECT_EQ(live.caption, "Bus Lens");
    ASSERT_EQ(live.entries.size(), 3u);
    ASSERT_NE(live.records[0], live.records[1]) << "each record shows its own fields";
    EXPECT_EQ(live.records[0].back(), "F0  91 98 9F A6 AD B4 BB C2 C9 D0 D7 DE E5 EC F3 FA");
    for (const char* form : {"-xxx", "-D -vvv -xxxx"}) {
        SCOPED_TRACE(form);
        const ProgramEnvironment environment(tree_.root());
        const WindowSeen dump = RunOnDump(form);
        EXPECT_EQ(dump.entries, live.entries);
        EXPECT_EQ(dump.records, live.records);
    }
}

} // namespace
