// What the program asks about the screen: its size, its work area, the icon size.
#include "platform/qt/gdi_objects.h"
#include "platform/qt/test_seams.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace {

std::optional<RECT>& WorkAreaOverride() {
    static std::optional<RECT> area;
    return area;
}

RECT ToRect(const QRect& area) {
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

} // namespace

void platform::qt::seams::OverrideWorkArea(const RECT* area) {
    WorkAreaOverride() = area ? std::optional<RECT>(*area) : std::nullopt;
}

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID pvParam, UINT) {
    if (action != SPI_GETWORKAREA || !pvParam)
        return FALSE;
    if (WorkAreaOverride()) {
        *static_cast<RECT*>(pvParam) = *WorkAreaOverride();
        return TRUE;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FALSE;
    *static_cast<RECT*>(pvParam) = ToRect(screen->availableGeometry());
    return TRUE;
}

int GetSystemMetrics(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (index) {
    case SM_CXSCREEN:
        return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN:
        return screen ? screen->geometry().height() : 0;
    case SM_CXICON:
    case SM_CYICON:
        return platform::qt::kIconSize;
    default:
        return 0;
    }
}
