// The root of every class that receives messages through a message map.
#pragma once

#include "platform/framework/message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // The table of the object's most derived class (declared by DECLARE_MESSAGE_MAP).
    virtual const AfxMessageMap* GetMessageMap() const;

    // The first entry for the message, walking from the most derived class's table
    // to the root; null when no class handles it.
    const AfxMessageMapEntry* FindMessageEntry(UINT message, UINT code, UINT id) const;

    // Calls the handler of command `id` with notification `code`; FALSE when there is none.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    // The root table: no entries, no base.
    static const AfxMessageMap* GetThisMessageMap();
};
