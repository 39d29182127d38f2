// The devices that drivers running in a driver host created, reached over the
// host's device sockets (host_protocol.h). Every operation returns a Windows error
// code, 0 for success.
#pragma once

#include <string_view>

#include "platform/win/types.h"

namespace host_devices {

// ERROR_FILE_NOT_FOUND when no host serves device `name` (case-insensitive).
DWORD OpenDevice(std::string_view name, HANDLE& handle);
// ERROR_INVALID_HANDLE for a handle that is not open; ERROR_GEN_FAILURE when the
// connection breaks before the whole reply has come. The output arrives straight
// in `output`.
DWORD ControlDevice(HANDLE handle, DWORD controlCode, LPCVOID input, DWORD inputSize, LPVOID output,
                    DWORD outputSize, DWORD& bytesReturned);
DWORD CloseDevice(HANDLE handle);

} // namespace host_devices
