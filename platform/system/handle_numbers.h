// Handles that cross the layer's interface are numbers, never addresses, all of one
// count: no number is given twice in a process, to objects of whatever kind
// (windows, GDI objects, menus, devices, services), so a handle that was closed
// never names a newer object and a handle of one kind never names one of another.
#pragma once

#include <atomic>
#include <cstdint>

// Far from 0 and from INVALID_HANDLE_VALUE; 64 bits never run out.
inline std::uintptr_t NextHandleNumber() {
    static std::atomic<std::uintptr_t> next{0x10000};
    return next++;
}

template <typename Handle>
Handle NewHandleNumber() {
    return reinterpret_cast<Handle>(NextHandleNumber());
}
