// A program with the title string whose application does not handle the help command.
#include <gtest/gtest.h>

#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"
#include "tests/platform/framework/test_app.h"

namespace {

TestApp theApp;

// A dialog that handles the help command itself.
class HelpfulDialog : public ProbeDialog {
protected:
    void OnHelp() { calls.push_back("help"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpfulDialog, ProbeDialog)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

TEST(TitleString, IsTheApplicationsTitleAndTheMessageBoxCaption) {
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, "Framework Title");
    MessageBoxCloser closer;
    EXPECT_EQ(AfxMessageBox("Line one\r\nline two ", MB_OK | MB_ICONSTOP), IDOK);
    ASSERT_TRUE(closer.seen.has_value());
    EXPECT_EQ(closer.seen->caption, "Framework Title");
    EXPECT_EQ(closer.seen->text, "Line one\r\nline two ");
    EXPECT_EQ(closer.seen->icon, QMessageBox::Critical);
}

TEST(HelpButton, IsShownOnlyWhereTheHelpCommandHasAHandler) {
    ProbeDialog plain;
    HelpfulDialog helpful;
    for (ProbeDialog* dialog : { &plain, static_cast<ProbeDialog*>(&helpful) }) {
        BOOL visible = FALSE;
        RunModal(*dialog, [&] {
            visible = ::IsWindowVisible(::GetDlgItem(dialog->m_hWnd, ID_HELP));
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED));
            dialog->EndDialog(IDOK);
        });
        EXPECT_EQ(visible, dialog == &helpful);
    }
    EXPECT_TRUE(plain.calls.empty());
    EXPECT_EQ(helpful.calls, std::vector<std::string>{ "help" });
}

} // namespace
