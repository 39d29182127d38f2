// The layer's own code throws nothing across its interface: the one exception the
// standard library may raise in it, running out of memory, becomes an error code.
#pragma once

#include <new>

#include "platform/win/errors.h"

// Runs `operation`, which returns an error code, and gives ERROR_NOT_ENOUGH_MEMORY
// when it runs out of memory.
template <typename Operation>
DWORD ErrorOrOutOfMemory(Operation&& operation) noexcept {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}
