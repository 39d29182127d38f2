// Objects that the layer keeps behind opaque handles (fonts, icons, device contexts,
// menus, windows): a handle is a number of its own, never given out again, so that
// a stale handle names no object even when a newer one lives at the same address;
// it is valid exactly while its object is in its table.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace platform::qt {

// The next handle number, counted across every kind of handle: no two objects, of
// whatever kind, ever share one.
inline std::uintptr_t NextHandleNumber() {
    static std::uintptr_t last = 0;
    return ++last;
}

template <class Handle> Handle NewHandle() { return reinterpret_cast<Handle>(NextHandleNumber()); }

template <class Handle, class Object> class HandleTable {
public:
    Handle Add(std::unique_ptr<Object> object) {
        const Handle handle = NewHandle<Handle>();
        objects_[handle] = std::move(object);
        return handle;
    }
    // Null for a handle that is not (or no longer) in the table.
    Object* Find(Handle handle) const {
        const auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second.get();
    }
    bool Remove(Handle handle) { return objects_.erase(handle) > 0; }

private:
    std::unordered_map<Handle, std::unique_ptr<Object>> objects_;
};

} // namespace platform::qt
