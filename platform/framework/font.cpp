#include "platform/framework/font.h"

BOOL CFont::CreateFontIndirect(const LOGFONTA* description) {
    DeleteObject();
    m_hObject = ::CreateFontIndirectA(description);
    return m_hObject != nullptr;
}

BOOL CFont::DeleteObject() {
    if (m_hObject == nullptr) {
        return FALSE;
    }
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}
