// The host's listening sockets in its run directory.
#pragma once

#include <string>

#include "platform/win/types.h"

// Listens at `path` (mode 0666: who may connect is decided by the peer's
// credentials on each connection). A socket that nobody listens at any more, left by
// a host that was killed, is replaced; a live one gives ERROR_ALREADY_EXISTS. Returns
// the socket (close-on-exec), or -1 with the error.
int ListenAt(const std::string& path, DWORD& error);
