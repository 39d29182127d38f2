// Icons and strings of the program's resources, fonts, the screen, and help.
#include "platform/win/gdi.h"
#include "platform/win/help.h"
#include "tests/platform/qt/dialog_harness.h"
#include "tests/support/recording_opener.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/gdi_objects.h"

TEST(Resources, IconsLoadOnceAndStringsCopyToFit) {
    const HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TEST));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TEST)), icon);
    const QList<QSize> sizes = platform::qt::IconFromHandle(icon)->availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "named"), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);

    char text[16] = "untouched";
    EXPECT_EQ(LoadStringA(nullptr, IDS_GREETING, text, sizeof text), 7);
    EXPECT_STREQ(text, "Grüße");
    EXPECT_EQ(LoadStringA(nullptr, IDS_GREETING, text, 5), 4);
    EXPECT_STREQ(text, "Grü");
    EXPECT_EQ(LoadStringA(nullptr, 4711, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

// Whatever fontconfig offers as "monospace" (Noto Sans Mono, which Qt calls not fixed
// pitch, where fonts-noto-mono is installed), fixed pitch is Liberation Mono.
TEST(Resources, FixedPitchFontsAndTheirHeights) {
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    const auto heightOf = [&description](LONG height) {
        description.lfHeight = height;
        const HFONT handle = CreateFontIndirectA(&description);
        const QFont font = *platform::qt::FontFromHandle(handle);
        EXPECT_TRUE(DeleteObject(handle));
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Mono");
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W')) << height;
        return std::pair(font.pixelSize(), metrics.height());
    };
    EXPECT_EQ(heightOf(0).second, 16) << "the default line height";
    EXPECT_EQ(heightOf(-20).first, 20) << "a negative height is the em";
    EXPECT_LE(heightOf(20).second, 20) << "a positive one the line";
    EXPECT_GT(heightOf(20).first, 16);
    EXPECT_FALSE(DeleteObject(nullptr));
}

// Handles are numbers never given out twice, whatever kind: a deleted font's handle
// names nothing even when a new font takes its memory, and an icon is no font.
TEST(Resources, HandlesAreNeverReused) {
    LOGFONTA description{};
    std::vector<HFONT> handles;
    for (int i = 0; i < 8; ++i) {
        handles.push_back(CreateFontIndirectA(&description));
        EXPECT_TRUE(DeleteObject(handles.back()));
    }
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
    for (const HFONT handle : handles)
        EXPECT_EQ(platform::qt::FontFromHandle(handle), nullptr);
    const HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TEST));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(icon)));
    EXPECT_NE(platform::qt::IconFromHandle(icon), nullptr);
}

TEST(Screen, WorkAreaAndWindowPlacement) {
    // The screen of known_screen.json, which CTest gives the offscreen platform.
    RECT area{};
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.left, -100);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.right, 931);
    EXPECT_EQ(area.bottom, 537);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));

    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_TRUE(SetWindowPos(dialog, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT window{};
        EXPECT_TRUE(GetWindowRect(dialog, &window));
        EXPECT_EQ(window.left, 40);
        EXPECT_EQ(window.top, 50);
        // The window rectangle holds the frame around the 300 × 195 client area.
        const QRect client = WidgetOf(dialog)->geometry();
        EXPECT_EQ(client.size(), QSize(300, 195));
        EXPECT_LE(window.left, client.left());
        EXPECT_GE(window.right, client.left() + 300);
        EXPECT_GE(window.bottom, client.top() + 195);
        RECT control{};
        EXPECT_TRUE(GetWindowRect(GetDlgItem(dialog, IDC_VALUE), &control));
        EXPECT_EQ(control.left, client.left() + 75);
        EXPECT_EQ(control.top, client.top() + 65);
        EXPECT_EQ(control.right - control.left, 75);
        EXPECT_FALSE(ShowWindow(GetDlgItem(dialog, IDC_NESTED), SW_HIDE) == FALSE);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_NESTED)));
        EXPECT_FALSE(ShowWindow(GetDlgItem(dialog, IDC_NESTED), SW_SHOW));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_NESTED)));
    };
    run.Run(IDD_FORM);
}

TEST(Help, ContextOpensTheManualAtItsSectionWithTheDesktopOpener) {
    EXPECT_TRUE(WinHelpA(nullptr, "/nowhere/buslens.html", HELP_QUIT, 0));
    RecordingOpener opener;
    EXPECT_FALSE(WinHelpA(nullptr, "/nowhere/buslens.html", HELP_CONTEXT, 0x20066)) << "no manual";
    EXPECT_FALSE(WinHelpA(nullptr, nullptr, HELP_CONTEXT, 0x20066));

    // The path goes to the browser byte for byte: spaces, and a folder whose name
    // is not UTF-8.
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QByteArray root = QFile::encodeName(directory.path());
    for (const QByteArray& folder : {QByteArray("my help"), QByteArray("\xff\xfe")}) {
        SCOPED_TRACE(folder.toHex().toStdString());
        ASSERT_EQ(mkdir(root + '/' + folder, 0700), 0);
        const QByteArray manual = root + '/' + folder + "/buslens.html";
        ASSERT_EQ(close(open(manual, O_CREAT | O_WRONLY, 0600)), 0);
        EXPECT_TRUE(WinHelpA(nullptr, manual, HELP_CONTEXT, 0x20066));
        EXPECT_EQ(opener.TakeArguments(),
                  QStringList("file://" + manual.toPercentEncoding("/") + "#context-20066"));
    }
    EXPECT_FALSE(WinHelpA(nullptr, root.constData(), HELP_CONTEXT, 0x20066)) << "a folder is no manual";
    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(WinHelpA(nullptr, root + "/my help/buslens.html", HELP_CONTEXT, 0x20066)) << "no opener";
}
