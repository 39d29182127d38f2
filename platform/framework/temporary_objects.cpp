#include "platform/framework/temporary_objects.h"

#include <map>
#include <memory>

#include "platform/framework/menu.h"
#include "platform/framework/wnd.h"

namespace framework {
namespace {

struct Temporaries {
    std::map<HWND, std::unique_ptr<CWnd>> windows;
    std::map<HMENU, std::unique_ptr<CMenu>> menus;
    int messageDepth = 0;
};

Temporaries& State() {
    static Temporaries state;
    return state;
}

template <class Object, class Handle, class Setter>
Object* Wrapper(std::map<Handle, std::unique_ptr<Object>>& objects, Handle handle, Setter attach) {
    if (handle == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Object>& object = objects[handle];
    if (!object) {
        object = std::make_unique<Object>();
        attach(*object, handle);
    }
    return object.get();
}

} // namespace

CWnd* TemporaryWindow(HWND window) {
    return Wrapper(State().windows, window, [](CWnd& object, HWND handle) { object.m_hWnd = handle; });
}

CMenu* TemporaryMenu(HMENU menu) {
    return Wrapper(State().menus, menu, [](CMenu& object, HMENU handle) { object.m_hMenu = handle; });
}

MessageScope::MessageScope() { ++State().messageDepth; }

MessageScope::~MessageScope() {
    Temporaries& state = State();
    if (--state.messageDepth == 0) {
        state.windows.clear();
        state.menus.clear();
    }
}

} // namespace framework
