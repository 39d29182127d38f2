// The device context of one painting of a window: painting begins when it is made
// and ends when it goes.
#pragma once

#include "platform/win/window.h"

class CWnd;

class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC();

    HDC m_hDC;
    PAINTSTRUCT m_ps;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon);

private:
    HWND m_hWnd;
};
