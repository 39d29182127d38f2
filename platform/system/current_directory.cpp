#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/system/errno_errors.h"
#include "platform/win/system.h"

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    const std::unique_ptr<char, decltype(&std::free)> directory(getcwd(nullptr, 0), &std::free);
    if (!directory) {
        SetLastErrorFromErrno();
        return 0;
    }
    const std::size_t length = std::strlen(directory.get());
    if (buffer == nullptr || length >= bufferLength) return static_cast<DWORD>(length + 1);
    std::memcpy(buffer, directory.get(), length + 1);
    return static_cast<DWORD>(length);
}
