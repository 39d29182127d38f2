#include "platform/system/host_devices.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/system/handle_numbers.h"
#include "platform/system/host_protocol.h"
#include "platform/system/out_of_memory.h"
#include "platform/system/run_directory.h"
#include "platform/system/unix_socket.h"
#include "platform/win/errors.h"

namespace host_devices {
namespace {

using host_protocol::DeviceRequest;
using host_protocol::Reply;

// Open handles and their connections. Requests on one connection must not
// interleave, so the lock is held for a whole exchange.
std::mutex mutex;
std::map<HANDLE, int> connections;

// The host's answer to one request whose output goes to `output`.
DWORD Exchange(int connection, const DeviceRequest& request, LPCVOID input, LPVOID output, DWORD& bytesReturned) {
    Reply reply{};
    if (!SendAll(connection, &request, sizeof request) || !SendAll(connection, input, request.inputSize) ||
        !ReceiveAll(connection, &reply, sizeof reply)) {
        return ERROR_GEN_FAILURE;
    }
    if (reply.status != ERROR_SUCCESS) return reply.status;
    if (reply.bytesReturned > request.outputSize) return ERROR_GEN_FAILURE;
    if (!ReceiveAll(connection, output, reply.bytesReturned)) return ERROR_GEN_FAILURE;
    bytesReturned = reply.bytesReturned;
    return ERROR_SUCCESS;
}

} // namespace

DWORD OpenDevice(std::string_view name, HANDLE& handle) {
    // A name with a slash would lead out of the run directory; no driver creates one.
    if (name.empty() || name.find('/') != std::string_view::npos) return ERROR_FILE_NOT_FOUND;
    return ErrorOrOutOfMemory([&]() -> DWORD {
        DWORD error = ERROR_SUCCESS;
        const int connection = ConnectToHost(DeviceSocketPath(RunDirectory(), name), error);
        if (connection < 0) return error;
        Reply opened{};
        if (!ReceiveAll(connection, &opened, sizeof opened)) opened.status = ERROR_GEN_FAILURE;
        if (opened.status != ERROR_SUCCESS) {
            close(connection);
            return opened.status;
        }
        const std::lock_guard lock(mutex);
        handle = NewHandleNumber<HANDLE>();
        connections.emplace(handle, connection);
        return ERROR_SUCCESS;
    });
}

DWORD ControlDevice(HANDLE handle, DWORD controlCode, LPCVOID input, DWORD inputSize, LPVOID output,
                    DWORD outputSize, DWORD& bytesReturned) {
    const std::lock_guard lock(mutex);
    bytesReturned = 0;
    const auto open = connections.find(handle);
    if (open == connections.end()) return ERROR_INVALID_HANDLE;
    if (inputSize > host_protocol::kMaxInputSize) return ERROR_INVALID_PARAMETER;
    return Exchange(open->second, {host_protocol::kControl, controlCode, inputSize, outputSize}, input, output,
                    bytesReturned);
}

DWORD CloseDevice(HANDLE handle) {
    const std::lock_guard lock(mutex);
    const auto open = connections.find(handle);
    if (open == connections.end()) return ERROR_INVALID_HANDLE;
    // Waits until the driver has closed the handle; a host that is gone has closed it.
    DWORD ignored = 0;
    Exchange(open->second, {host_protocol::kClose, 0, 0, 0}, nullptr, nullptr, ignored);
    close(open->second);
    connections.erase(open);
    return ERROR_SUCCESS;
}

} // namespace host_devices
