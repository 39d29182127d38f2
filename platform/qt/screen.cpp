// What the program asks about the screen: its work area and the icon size.
#include "platform/qt/gdi_objects.h"
#include "platform/win/window.h"

#include <QGuiApplication>
#include <QScreen>

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID pvParam, UINT) {
    if (action != SPI_GETWORKAREA || !pvParam)
        return FALSE;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FALSE;
    const QRect area = screen->availableGeometry();
    *static_cast<RECT*>(pvParam) = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return platform::qt::kIconSize;
    default:
        return 0;
    }
}
