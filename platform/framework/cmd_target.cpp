#include "platform/framework/cmd_target.h"

const AfxMessageMap* CCmdTarget::GetThisMessageMap() {
    static const AfxMessageMapEntry entries[] = { { 0, 0, 0, AfxSig::End, { .Void = nullptr } } };
    static const AfxMessageMap map{ nullptr, entries };
    return &map;
}

const AfxMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AfxMessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AfxMessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const AfxMessageMapEntry* entry = map->entries; entry->sig != AfxSig::End; ++entry) {
            if (entry->message == message && entry->code == code && entry->id == id) {
                return entry;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
    const AfxMessageMapEntry* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (entry == nullptr || entry->sig != AfxSig::Void) {
        return FALSE;
    }
    (this->*entry->handler.Void)();
    return TRUE;
}
