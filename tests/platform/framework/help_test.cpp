// The help command from the dialog's "&Help" button reaches the application's help
// handler; Linux has no viewer for the help file, and the user is told so.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"

namespace {

TEST(Help, WithoutAViewerTheUserIsToldThatHelpFailed) {
    ProbeDialog dialog;
    AfxGetApp()->m_pMainWnd = &dialog;
    MessageBoxCloser closer;
    RunModal(dialog, [&] {
        QTest::mouseClick(ModalControl(ID_HELP), Qt::LeftButton);
        dialog.EndDialog(IDCANCEL);
    });
    AfxGetApp()->m_pMainWnd = nullptr;
    ASSERT_TRUE(closer.seen.has_value());
    EXPECT_EQ(closer.seen->text, "Failed to launch help.");
    EXPECT_EQ(closer.seen->icon, QMessageBox::Warning);
    EXPECT_EQ(closer.seen->caption, AfxGetApp()->m_pszAppName);
}

} // namespace
