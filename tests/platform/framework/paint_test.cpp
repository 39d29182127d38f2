// Painting through CPaintDC: the icon of a minimized window lands on its iconic image.
#include <gtest/gtest.h>

#include "platform/qt/test_seams.h"
#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"

namespace {

TEST(PaintDC, DrawsTheIconOfTheMinimizedWindow) {
    ProbeDialog dialog;
    dialog.iconicIcon = AfxGetApp()->LoadIcon(128);
    ASSERT_NE(dialog.iconicIcon, nullptr);
    QImage painted;
    RunModal(dialog, [&] {
        dialog.ShowWindow(SW_MINIMIZE);
        EXPECT_TRUE(dialog.IsIconic());
        dialog.SendMessage(WM_PAINT);
        painted = platform::qt::seams::LastOffscreenPaint(dialog.m_hWnd);
        dialog.EndDialog(IDOK);
    });
    EXPECT_TRUE(dialog.iconDrawn);
    ASSERT_EQ(painted.size(), QSize(36, 36)); // the iconic client area: 32 x 32 and 2 pixels round it
    const QRgb background = painted.pixel(0, 0);
    int iconPixels = 0;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            const bool inIcon = x >= 2 && x < 34 && y >= 2 && y < 34;
            if (painted.pixel(x, y) != background) {
                EXPECT_TRUE(inIcon) << x << ", " << y;
                ++iconPixels;
            }
        }
    }
    EXPECT_GT(iconPixels, 0);
}

} // namespace
