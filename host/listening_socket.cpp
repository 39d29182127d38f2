/*
 * Opens a listening local socket at a path, taking the path over when its former listener is gone.
 * Binding comes first, and only an address in use leads to the probe and a second try.
 */
#include "host/listening_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/errno_errors.h"
#include "platform/system/unix_socket.h"
#include "platform/win/errors.h"

namespace {

constexpr int kBacklog = 16;

bool Bind(int listener, const sockaddr_un& address) {
    return bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Whether a process still listens at `path`.
bool IsLive(const std::string& path) {
    DWORD ignored = 0;
    const int probe = ConnectToHost(path, ignored);
    if (probe >= 0) close(probe);
    // Any other failure counts as live, so that a file is not removed on doubt.
    return ignored != ERROR_FILE_NOT_FOUND;
}

} // namespace

int ListenAt(const std::string& path, DWORD& error) {
    sockaddr_un address;
    const int listener = NewLocalSocket(path, address, error);
    if (listener < 0) return -1;
    bool bound = Bind(listener, address);
    if (!bound && errno == EADDRINUSE && !IsLive(path)) {
        unlink(path.c_str());
        bound = Bind(listener, address);
    }
    // The mode is set before listen, as no peer can connect until then.
    if (!bound || chmod(path.c_str(), 0666) != 0 || listen(listener, kBacklog) != 0) {
        error = errno == EADDRINUSE ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno);
        // Without a successful bind the file is another's and stays.
        if (bound) unlink(path.c_str());
        close(listener);
        return -1;
    }
    return listener;
}
