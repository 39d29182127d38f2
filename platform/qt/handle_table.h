// Objects that the layer keeps behind opaque handles (fonts, icons, device contexts,
// menus, windows): a handle is a number of its own, never given out again, so that
// a stale handle names no object even when a newer one lives at the same address;
// it is valid exactly while its object is in its table.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/system/handle_numbers.h"

namespace platform::qt {

template <class Handle, class Object> class HandleTable {
public:
    Handle Add(std::unique_ptr<Object> object) {
        const Handle handle = NewHandleNumber<Handle>();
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
