// Painting: WM_PAINT from the paint event, and the minimized window's icon.
#include "platform/qt/test_seams.h"
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Draws the icon centred in the client area when minimized, as a program does.
std::optional<INT_PTR> PaintIconWhenMinimized(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_PAINT || !IsIconic(dialog))
        return std::nullopt;
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(dialog, &paint);
    SendMessageA(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(dialog, &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TEST)));
    EndPaint(dialog, &paint);
    return TRUE;
}

} // namespace

TEST(Painting, TheMinimizedWindowDrawsItsIconOnTheIconicImage) {
    DialogRun run;
    run.handler = PaintIconWhenMinimized;
    QImage painted;
    run.whileOpen = [&painted](HWND dialog) {
        EXPECT_FALSE(IsIconic(dialog));
        ShowWindow(dialog, SW_MINIMIZE);
        EXPECT_TRUE(IsIconic(dialog));
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, 36);
        EXPECT_EQ(client.bottom, 36);
        painted = platform::qt::seams::LastOffscreenPaint(dialog);
        ShowWindow(dialog, SW_RESTORE);
        EXPECT_FALSE(IsIconic(dialog));
    };
    run.Run(IDD_FORM);
    ASSERT_EQ(painted.size(), QSize(36, 36));
    const QColor background = painted.pixelColor(0, 0);
    EXPECT_EQ(background.alpha(), 255) << "WM_ICONERASEBKGND filled the background";
    EXPECT_EQ(painted.pixelColor(35, 35), background) << "the margin outside the icon";
    bool iconDrawn = false;
    for (int y = 2; y < 34; ++y)
        for (int x = 2; x < 34; ++x)
            iconDrawn = iconDrawn || painted.pixelColor(x, y) != background;
    EXPECT_TRUE(iconDrawn);
}

TEST(Painting, ThePaintEventSendsWmPaintAndDefaultPaintingFollows) {
    DialogRun run;
    run.whileOpen = [&run](HWND dialog) {
        WidgetOf(dialog)->repaint();
        EXPECT_TRUE(run.Received(WM_PAINT));
        // Outside a paint event a device context paints on an image of the client area.
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(dialog, &paint);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(paint.rcPaint.right, 300);
        EXPECT_TRUE(DefDlgProcA(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
        EXPECT_TRUE(EndPaint(dialog, &paint));
        EXPECT_FALSE(EndPaint(dialog, &paint)) << "a device context ends once";
        EXPECT_EQ(platform::qt::seams::LastOffscreenPaint(dialog).size(), QSize(300, 195));
        EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_TEST))));
    };
    run.Run(IDD_FORM);
}
