// Local stream sockets by path, and whole messages over them.
#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <string>

#include "platform/win/types.h"

// A new local stream socket (close-on-exec) and its address for `path`; -1 with
// the error when the path does not fit an address.
int NewLocalSocket(const std::string& path, sockaddr_un& address, DWORD& error);
// A connected socket (close-on-exec), or -1 with the error: ERROR_FILE_NOT_FOUND
// when nobody listens at `path`, ERROR_ACCESS_DENIED when its peer is neither root
// nor this process's user, who alone may answer for a host.
int ConnectToHost(const std::string& path, DWORD& error);
// The user of the process at the other end, or -1.
uid_t PeerUser(int socket);

// Both retry after signals and raise no SIGPIPE; false when the connection breaks
// before the whole message has gone or come.
bool SendAll(int socket, const void* data, std::size_t size);
bool ReceiveAll(int socket, void* data, std::size_t size);
