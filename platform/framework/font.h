// A font object that owns its handle.
#pragma once

#include "platform/win/gdi.h"

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    // Replaces any font held before. FALSE when the platform cannot make one.
    BOOL CreateFontIndirect(const LOGFONTA* description);
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
