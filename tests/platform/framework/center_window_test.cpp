// Centring a window: the arithmetic on known rectangles, then real windows on the
// screen's work area and over their owner.
#include <gtest/gtest.h>

#include "platform/framework/center_window.h"
#include "tests/platform/framework/modal_helpers.h"
#include "tests/platform/framework/probe_dialog.h"

namespace {

RECT Rect(LONG left, LONG top, LONG width, LONG height) { return RECT{ left, top, left + width, top + height }; }

TEST(CenteredPosition, CentresWithIntegerHalvesAndStaysInsideTheWorkArea) {
    struct Case {
        const char* what;
        RECT window, center, workArea;
        LONG x, y;
    };
    const RECT screen = Rect(0, 0, 1024, 768);
    const Case cases[] = {
        { "on the work area", Rect(5, 5, 300, 200), screen, screen, 362, 284 },
        { "odd sizes", Rect(0, 0, 301, 201), Rect(0, 0, 1025, 769), Rect(0, 0, 1025, 769), 362, 284 },
        { "halves toward zero", Rect(0, 0, 301, 201), Rect(-1025, -769, 1025, 769), Rect(-1025, -769, 1025, 769),
          -662, -484 },
        { "on an owner", Rect(0, 0, 100, 50), Rect(100, 100, 400, 300), screen, 250, 225 },
        { "sticks out left and top", Rect(0, 0, 300, 200), Rect(-100, -100, 200, 200), screen, 0, 0 },
        { "sticks out right and bottom", Rect(0, 0, 300, 200), Rect(900, 700, 200, 200), screen, 724, 568 },
        { "wider and taller than the work area", Rect(0, 0, 1100, 800), screen, screen, 0, 0 },
        { "work area off the origin", Rect(0, 0, 300, 200), Rect(0, 0, 100, 100), Rect(50, 30, 974, 738), 50, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT p = framework::CenteredPosition(c.window, c.center, c.workArea);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CenterWindow, CentresOnAVisibleOwnerElseOnTheWorkArea) {
    // The one screen of the offscreen platform's configuration that CTest passes in
    // QT_QPA_PLATFORM (tests/platform/qt/known_screen.json): off the origin, odd edges.
    const RECT workArea = Rect(-100, 20, 1031, 517);
    RECT screen{};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0));
    ASSERT_TRUE(SameRect(screen, workArea)) << "not on the known screen: run through CTest";
    ProbeDialog owner;
    RunModal(owner, [&] {
        owner.CenterWindow();
        const RECT alone = WindowRect(owner.m_hWnd);
        const LONG width = alone.right - alone.left;
        const LONG height = alone.bottom - alone.top;
        EXPECT_EQ(alone.left, 415 - width / 2); // (-100 + 931) / 2
        EXPECT_EQ(alone.top, 278 - height / 2); // (20 + 537) / 2

        ProbeDialog box(&owner);
        RunModal(box, [&] {
            ::SetWindowPos(owner.m_hWnd, nullptr, workArea.left + 10, workArea.top + 20, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            box.CenterWindow(); // the same size as its owner: exactly over it
            EXPECT_TRUE(SameRect(WindowRect(box.m_hWnd), WindowRect(owner.m_hWnd)));

            ::SetWindowPos(owner.m_hWnd, nullptr, workArea.right - width / 2, workArea.top + 20, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            box.CenterWindow(); // over the owner, but back inside the work area
            EXPECT_EQ(WindowRect(box.m_hWnd).right, workArea.right);
            EXPECT_EQ(WindowRect(box.m_hWnd).top, workArea.top + 20);

            owner.ShowWindow(SW_HIDE);
            box.CenterWindow(); // a hidden owner does not count
            EXPECT_TRUE(SameRect(WindowRect(box.m_hWnd), alone));
            box.EndDialog(IDOK);
        });
        owner.EndDialog(IDOK);
    });
}

} // namespace
