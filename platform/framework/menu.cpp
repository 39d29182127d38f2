#include "platform/framework/menu.h"

#include "platform/framework/temporary_objects.h"

CMenu* CMenu::FromHandle(HMENU menu) { return framework::TemporaryMenu(menu); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR itemId, LPCSTR text) {
    return ::AppendMenuA(m_hMenu, flags, itemId, text);
}
