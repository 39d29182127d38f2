// Modal nesting: a message box over a dialog over a dialog, each found and closed as
// a user would.
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct BoxSeen {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Reads the message box on top, then presses its OK button as given.
void ReadAndClose(BoxSeen& seen, bool byKey) {
    auto* box = qobject_cast<QMessageBox*>(ActiveModal());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->icon()};
    if (byKey)
        QTest::keyClick(box, Qt::Key_Enter);
    else
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

} // namespace

TEST(Modal, MessageBoxOverDialogOverDialog) {
    DialogRun form;
    DialogRun box;
    BoxSeen seen;
    INT_PTR boxResult = 0;
    int messageResult = 0;
    form.handler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_NESTED) {
            boxResult = box.Run(IDD_BOX, dialog);
            return TRUE;
        }
        return std::nullopt;
    };
    box.whileOpen = [&](HWND dialog) {
        const HWND owner = form.Dialog();
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner takes no input while the box runs";
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
        EXPECT_NE(SendDlgItemMessageA(dialog, IDC_BOX_ICON, STM_GETICON, 0, 0), 0);
        EXPECT_EQ(WidgetOf(GetDlgItem(dialog, IDC_BOX_ICON))->size(), QSize(32, 32));

        QTimer::singleShot(0, [&seen] { ReadAndClose(seen, true); });
        messageResult = MessageBoxA(nullptr, "Could NOT install driver.\n You may need Administrative privilege.",
                                    "window_test", MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        // Enter anywhere in the box presses its only button, the default one.
        QTest::keyClick(FocusIn(dialog), Qt::Key_Return);
    };
    form.whileOpen = [](HWND dialog) {
        QTest::mouseClick(ControlWidget<QPushButton>(dialog, IDC_NESTED), Qt::LeftButton);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        QWidget* keys = FocusIn(dialog);
        EXPECT_EQ(GetActiveWindow(), dialog);
        QTest::keyClick(keys, Qt::Key_Escape);
    };

    EXPECT_EQ(form.Run(IDD_FORM), IDCANCEL);
    EXPECT_EQ(boxResult, IDOK);
    EXPECT_EQ(messageResult, IDOK);
    EXPECT_EQ(seen.text, "Could NOT install driver.\n You may need Administrative privilege.");
    EXPECT_EQ(seen.caption, "window_test");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.Received(WM_DESTROY));
}

TEST(Modal, MessageBoxWithoutWindowsShowsTheStopIcon) {
    BoxSeen seen;
    QTimer::singleShot(0, [&seen] { ReadAndClose(seen, false); });
    EXPECT_EQ(MessageBoxA(nullptr, "Could NOT obtain PCI data from driver.", "buslens", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(seen.text, "Could NOT obtain PCI data from driver.");
    EXPECT_EQ(seen.caption, "buslens");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(Modal, DialogsThatCannotBeMadeReportMinusOne) {
    DialogRun run;
    EXPECT_EQ(run.Run(999), -1) << "no such template";
    EXPECT_EQ(run.Run(IDD_UNKNOWN_CLASS), -1) << "a control of an unknown class";
    EXPECT_EQ(run.Run(IDD_FORM, reinterpret_cast<HWND>(&run)), -1) << "a parent that is no window";
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_FORM), nullptr, nullptr, 0), -1) << "no procedure";
    EXPECT_FALSE(run.Received(WM_INITDIALOG));
}

TEST(Modal, EndingDuringInitialisationNeverShowsTheWindow) {
    DialogRun run;
    bool shown = true;
    run.handler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        run.End(dialog, 7);
        return TRUE;
    };
    run.whileOpen = [&shown](HWND) { shown = true; };
    shown = false;
    EXPECT_EQ(run.Run(IDD_FORM), 7);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(run.Received(WM_DESTROY));
}
