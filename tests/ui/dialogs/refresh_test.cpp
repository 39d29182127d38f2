// Refresh: F5 and the system menu's entry take a new snapshot of the tree as it is
// now; the list is built again and stays on the shown slot while it exists.
#include "platform/framework/framework.h"
#include "tests/app/support/program_environment.h"
#include "tests/app/support/scripted_user.h"
#include "tests/app/support/sysfs_tree.h"
#include "tests/support/root.h"
#include "ui/resource.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace test_support;

std::vector<std::string> ListEntries() {
    std::vector<std::string> entries;
    const auto count = SendDlgItemMessageA(MainWindowHandle(), IDC_DEVICE_LIST, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = {};
        SendDlgItemMessageA(MainWindowHandle(), IDC_DEVICE_LIST, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

// The first line of form 102's hex dump.
std::string FirstDumpLine() {
    char text[128] = {};
    SendDlgItemMessageA(MainWindowHandle(), IDC_HEX_DUMP, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

LRESULT Selection() { return SendDlgItemMessageA(MainWindowHandle(), IDC_DEVICE_LIST, CB_GETCURSEL, 0, 0); }

class Refresh : public ::testing::Test {
protected:
    Refresh() {
        tree.AddFunction("0000:00:00.0", ConfigHeader(0x8086, 0x1237, 0x06, 0x00));
        tree.AddFunction("0000:00:01.0", ConfigHeader(0x10de, 0x1c82, 0x03, 0x00));
        tree.AddFunction("0000:00:02.0", ConfigHeader(0x1af4, 0x1000, 0x02, 0x00));
    }

    // The bus master is enabled on 00:01.0, 00:00.0 goes and 00:03.0 comes.
    void ChangeTheMachine() {
        std::vector<std::uint8_t> busMaster = ConfigHeader(0x10de, 0x1c82, 0x03, 0x00);
        busMaster[0x04] = 0x04;
        tree.AddFunction("0000:00:01.0", busMaster);
        std::filesystem::remove_all(tree.root() + "/devices/0000:00:00.0");
        tree.AddFunction("0000:00:03.0", ConfigHeader(0x8086, 0x100e, 0x02, 0x00));
    }

    void Run(ScriptedUser& user) {
        ProgramEnvironment environment(tree.root());
        EXPECT_EQ(AfxGetApp()->InitInstance(), FALSE);
        EXPECT_TRUE(user.finished());
    }

    SysfsTree tree;
};

TEST_F(Refresh, F5TakesANewSnapshotAndKeepsTheShownSlot) {
    SKIP_UNLESS_ROOT();
    ScriptedUser user;
    user.OnMainWindow([this](QWidget* window) {
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{"(0) 0/0", "(0) 1/0", "(0) 2/0"}));
        PressKey(window, IDC_DEVICE_LIST, Qt::Key_Down);
        EXPECT_EQ(MainWindowText(IDC_COMMAND), "0x0000");
        ChangeTheMachine();
        QTest::keyClick(window, Qt::Key_F5);
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{"(0) 1/0", "(0) 2/0", "(0) 3/0"}));
        EXPECT_EQ(Selection(), 0);
        EXPECT_EQ(MainWindowText(IDC_VENDOR_ID), "0x10DE");
        EXPECT_EQ(MainWindowText(IDC_COMMAND), "0x0004");
        Click(window, IDCANCEL);
    });
    Run(user);
    EXPECT_TRUE(user.messages().empty());
}

// The same functions again keep the list and its selection; as many functions, one
// of them another, make a new list.
TEST_F(Refresh, TheListChangesOnlyWithTheFunctions) {
    SKIP_UNLESS_ROOT();
    ScriptedUser user;
    user.OnMainWindow([this](QWidget* window) {
        PressKey(window, IDC_DEVICE_LIST, Qt::Key_Down);
        PressKey(window, IDC_DEVICE_LIST, Qt::Key_Down);
        std::vector<std::uint8_t> busMaster = ConfigHeader(0x1af4, 0x1000, 0x02, 0x00);
        busMaster[0x04] = 0x04;
        tree.AddFunction("0000:00:02.0", busMaster);
        QTest::keyClick(window, Qt::Key_F5);
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{"(0) 0/0", "(0) 1/0", "(0) 2/0"}));
        EXPECT_EQ(Selection(), 2);
        EXPECT_EQ(MainWindowText(IDC_VENDOR_ID), "0x1AF4");
        EXPECT_EQ(MainWindowText(IDC_COMMAND), "0x0004");
        EXPECT_EQ(FirstDumpLine().substr(0, 21), "00  F4 1A 00 10 04 00") << "the dump shows the new byte";

        std::filesystem::remove_all(tree.root() + "/devices/0000:00:02.0");
        tree.AddFunction("0000:00:04.0", ConfigHeader(0x8086, 0x100e, 0x02, 0x00));
        QTest::keyClick(window, Qt::Key_F5);
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{"(0) 0/0", "(0) 1/0", "(0) 4/0"}));
        EXPECT_EQ(Selection(), 0);
        EXPECT_EQ(MainWindowText(IDC_VENDOR_ID), "0x8086");
        Click(window, IDCANCEL);
    });
    Run(user);
}

TEST_F(Refresh, TheSystemMenuEntryRefreshesAndAGoneSlotFallsBackToTheFirst) {
    SKIP_UNLESS_ROOT();
    ScriptedUser user;
    user.OnMainWindow([this](QWidget* window) {
        ChangeTheMachine();  // 00:00.0, shown, goes
        SendMessageA(MainWindowHandle(), WM_SYSCOMMAND, IDM_REFRESH, 0);
        EXPECT_EQ(ListEntries(), (std::vector<std::string>{"(0) 1/0", "(0) 2/0", "(0) 3/0"}));
        EXPECT_EQ(Selection(), 0);
        EXPECT_EQ(MainWindowText(IDC_VENDOR_ID), "0x10DE");
        Click(window, IDCANCEL);
    });
    Run(user);
}

} // namespace
