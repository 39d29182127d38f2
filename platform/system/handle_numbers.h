// Handles that cross the layer's interface are numbers, never addresses, and no
// number is given twice in a process: a handle that was closed never names a newer
// object.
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
