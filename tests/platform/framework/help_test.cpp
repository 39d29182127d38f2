// The help command from the dialog's "&Help" button, or from F1, reaches the
// application's help handler, which opens the manual at the dialog's section in
// the desktop's browser; without the manual or the opener, the user is told that
// help failed.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"
#include "tests/support/help_file_override.h"
#include "tests/support/recording_opener.h"

namespace {

TEST(Help, TheHelpButtonAndF1OpenTheManualAtTheDialogsSection) {
    RecordingOpener opener;
    QTemporaryDir directory;
    const QString manual = directory.filePath("buslens.html");
    ASSERT_TRUE(QFile(manual).open(QIODevice::WriteOnly));
    HelpFileOverride help(manual.toStdString());
    const QStringList expected("file://" + manual + "#context-200c8"); // 0x20000 + template 200

    ProbeDialog dialog;
    AfxGetApp()->m_pMainWnd = &dialog;
    QStringList fromButton, fromKey;
    RunModal(dialog, [&] {
        QTest::mouseClick(ModalControl(ID_HELP), Qt::LeftButton);
        fromButton = opener.TakeArguments();
        QTest::keyClick(ModalWindow(), Qt::Key_F1);
        fromKey = opener.TakeArguments();
        dialog.EndDialog(IDCANCEL);
    });
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_EQ(fromButton, expected);
    EXPECT_EQ(fromKey, expected);
}

TEST(Help, WithoutTheManualOrTheOpenerTheUserIsToldThatHelpFailed) {
    QTemporaryDir directory;
    const QString manual = directory.filePath("buslens.html");
    ASSERT_TRUE(QFile(manual).open(QIODevice::WriteOnly));
    for (const bool manualThere : {false, true}) {
        SCOPED_TRACE(manualThere ? "no opener" : "no manual");
        RecordingOpener opener;
        if (manualThere)
            qputenv("PATH", "/nonexistent");
        HelpFileOverride help(manualThere ? manual.toStdString() : manual.toStdString() + ".gone");

        ProbeDialog dialog;
        AfxGetApp()->m_pMainWnd = &dialog;
        MessageBoxCloser closer;
        RunModal(dialog, [&] {
            QTest::keyClick(ModalWindow(), Qt::Key_F1);
            dialog.EndDialog(IDCANCEL);
        });
        AfxGetApp()->m_pMainWnd = nullptr;
        ASSERT_TRUE(closer.seen.has_value());
        EXPECT_EQ(closer.seen->text, "Failed to launch help.");
        EXPECT_EQ(closer.seen->icon, QMessageBox::Warning);
        EXPECT_EQ(closer.seen->caption, AfxGetApp()->m_pszAppName);
    }
}

} // namespace
