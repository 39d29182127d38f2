#include "platform/system/host_services.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/system/host_launch.h"
#include "platform/system/host_protocol.h"
#include "platform/system/out_of_memory.h"
#include "platform/system/run_directory.h"
#include "platform/system/unix_socket.h"
#include "platform/win/errors.h"

namespace host_services {
namespace {

std::mutex mutex;
std::map<std::string, int> lifelines;  // control connections, by service key

} // namespace

DWORD StartService(const std::string& stateDirectory, const std::string& serviceKey) {
    return ErrorOrOutOfMemory([&]() -> DWORD {
        std::vector<std::string> arguments = HostArguments("start", stateDirectory);
        arguments.insert(arguments.end(), {"--", serviceKey});
        if (const DWORD error = RunDriverHost(arguments); error != ERROR_SUCCESS) return error;
        DWORD error = ERROR_SUCCESS;
        const int lifeline = ConnectToHost(ServiceSocketPath(RunDirectory(), serviceKey), error);
        if (lifeline < 0) return error;
        const std::lock_guard lock(mutex);
        if (const auto [place, added] = lifelines.try_emplace(serviceKey, lifeline); !added) {
            close(place->second);  // of a host that has ended since
            place->second = lifeline;
        }
        return ERROR_SUCCESS;
    });
}

DWORD StopService(const std::string& serviceKey) {
    return ErrorOrOutOfMemory([&]() -> DWORD {
        int connection = -1;
        {
            const std::lock_guard lock(mutex);
            if (const auto attached = lifelines.find(serviceKey); attached != lifelines.end()) {
                connection = attached->second;
                lifelines.erase(attached);
            }
        }
        if (connection < 0) {
            DWORD error = ERROR_SUCCESS;
            connection = ConnectToHost(ServiceSocketPath(RunDirectory(), serviceKey), error);
            if (connection < 0) return error == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_NOT_ACTIVE : error;
        }
        // A host that refuses this user answers without waiting for the command.
        host_protocol::Reply reply{};
        SendAll(connection, &host_protocol::kStopCommand, 1);
        const bool answered = ReceiveAll(connection, &reply, sizeof reply);
        close(connection);
        // A host that ends without answering has stopped already.
        return answered ? reply.status : ERROR_SERVICE_NOT_ACTIVE;
    });
}

bool IsAttached(const std::string& serviceKey) {
    const std::lock_guard lock(mutex);
    return lifelines.contains(serviceKey);
}

} // namespace host_services
