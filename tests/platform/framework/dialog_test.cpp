// Modal runs of a framework dialog: how they end, what OnInitDialog does, the
// window's system menu and the controls as window objects.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QtTest/QTest>

#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"

namespace {

struct Ending {
    const char* how;
    std::function<void(CDialog&)> end;
    INT_PTR result;
    std::vector<BOOL> exchanges; // data to the controls at start; from them on OK
};

TEST(Dialog, EndsWithTheResultOfTheWayItIsClosed) {
    const Ending endings[] = {
        { "OK button", [](CDialog&) { QTest::mouseClick(ModalControl(IDOK), Qt::LeftButton); }, IDOK, { FALSE, TRUE } },
        { "Enter", [](CDialog&) { QTest::keyClick(ModalWindow(), Qt::Key_Return); }, IDOK, { FALSE, TRUE } },
        { "Cancel button", [](CDialog&) { QTest::mouseClick(ModalControl(IDCANCEL), Qt::LeftButton); }, IDCANCEL, { FALSE } },
        { "Escape", [](CDialog&) { QTest::keyClick(ModalWindow(), Qt::Key_Escape); }, IDCANCEL, { FALSE } },
        { "close box", [](CDialog&) { ModalWindow()->close(); }, IDCANCEL, { FALSE } },
        { "EndDialog", [](CDialog& dialog) { dialog.EndDialog(7); }, 7, { FALSE } },
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        ProbeDialog dialog;
        EXPECT_EQ(RunModal(dialog, [&] { ending.end(dialog); }), ending.result);
        EXPECT_EQ(dialog.exchanges, ending.exchanges);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST(Dialog, WithoutParentItIsOwnedByTheApplicationsMainWindow) {
    ProbeDialog mainDialog;
    AfxGetApp()->m_pMainWnd = &mainDialog;
    HWND ownerOfBox = nullptr;
    RunModal(mainDialog, [&] {
        ProbeDialog box;
        RunModal(box, [&] {
            ownerOfBox = ::GetWindow(box.m_hWnd, GW_OWNER);
            box.EndDialog(IDOK);
        });
        EXPECT_EQ(ownerOfBox, mainDialog.m_hWnd);
        mainDialog.EndDialog(IDOK);
    });
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_NE(ownerOfBox, nullptr);
}

TEST(Dialog, HelpButtonIsShownWhenTheApplicationHandlesHelp) {
    ProbeDialog dialog;
    BOOL helpVisible = FALSE;
    RunModal(dialog, [&] {
        helpVisible = ::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, ID_HELP));
        dialog.EndDialog(IDOK);
    });
    EXPECT_TRUE(helpVisible);
    EXPECT_EQ(dialog.GetHelpContext(), 0x20000u + IDD_TEST_DIALOG);
}

TEST(Dialog, SystemMenuAndControlsAreTheWindowsOwn) {
    ProbeDialog dialog;
    RunModal(dialog, [&] {
        CMenu* menu = dialog.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_hMenu, ::GetSystemMenu(dialog.m_hWnd, FALSE));
        const int standardEntries = ::GetMenuItemCount(menu->m_hMenu);
        EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
        EXPECT_TRUE(menu->AppendMenu(MF_STRING, 16, "&About..."));
        EXPECT_EQ(::GetMenuItemCount(menu->m_hMenu), standardEntries + 2);
        EXPECT_EQ(::GetMenuItemID(menu->m_hMenu, standardEntries + 1), 16u);

        CWnd* press = dialog.GetDlgItem(IDC_PRESS);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->m_hWnd, ::GetDlgItem(dialog.m_hWnd, IDC_PRESS));
        EXPECT_EQ(dialog.GetDlgItem(IDC_PRESS), press); // one wrapper per handle
        EXPECT_EQ(dialog.GetDlgItem(IDC_LIST), nullptr);
        EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
        dialog.EndDialog(IDOK);
    });
}

TEST(Font, OwnsItsHandleUntilDeleted) {
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    EXPECT_NE(static_cast<HFONT>(font), nullptr);
    EXPECT_TRUE(font.CreateFontIndirect(&description)); // replaces the first
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_FALSE(font.DeleteObject());
}

} // namespace
