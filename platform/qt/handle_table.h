// Objects that the layer keeps behind opaque handles (fonts, icons, device contexts,
// menus): a handle is valid exactly while its object is in the table.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

namespace platform::qt {

template <class Handle, class Object> class HandleTable {
public:
    Handle Add(std::unique_ptr<Object> object) {
        const Handle handle = reinterpret_cast<Handle>(object.get());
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
