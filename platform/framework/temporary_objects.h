// Wrapper objects that the framework hands out for handles it does not own (the
// controls of a dialog, system menus). They live until the outermost message being
// processed is done, as a caller may use them only while handling that message.
#pragma once

#include "platform/win/types.h"

class CWnd;
class CMenu;

namespace framework {

CWnd* TemporaryWindow(HWND window);
CMenu* TemporaryMenu(HMENU menu);

// Marks the processing of one message; the temporaries go when the outermost ends.
class MessageScope {
public:
    MessageScope();
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;
    ~MessageScope();
};

} // namespace framework
