// A menu handle as a framework object.
#pragma once

#include "platform/win/window.h"

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    // A temporary wrapper that the framework keeps until the outermost message being
    // processed is done; null for a null handle.
    static CMenu* FromHandle(HMENU menu);

    BOOL AppendMenu(UINT flags, UINT_PTR itemId = 0, LPCSTR text = nullptr);
};
