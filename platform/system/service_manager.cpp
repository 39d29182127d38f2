// The service control manager over the services database (service_database.h).
// A started driver runs in the process that started it (driver_host.h).
#include <strings.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/system/call_result.h"
#include "platform/system/driver_host.h"
#include "platform/system/out_of_memory.h"
#include "platform/system/service_database.h"
#include "platform/win/errors.h"
#include "platform/win/services.h"

// What a manager or service handle stands for.
struct SC_HANDLE__ {
    std::string directory;   // the database
    std::string serviceKey;  // empty for the manager
    DWORD access;
};

namespace {

std::mutex mutex;
std::map<SC_HANDLE, std::unique_ptr<SC_HANDLE__>> openHandles;

SC_HANDLE NewHandle(SC_HANDLE__ object) {
    auto owned = std::make_unique<SC_HANDLE__>(std::move(object));
    const SC_HANDLE handle = owned.get();
    const std::lock_guard lock(mutex);
    openHandles.emplace(handle, std::move(owned));
    return handle;
}

enum class Kind { kManager, kService };

// A copy of what an open handle of that kind stands for, or nothing.
std::optional<SC_HANDLE__> Lookup(SC_HANDLE handle, Kind kind) {
    const std::lock_guard lock(mutex);
    const auto open = openHandles.find(handle);
    if (open == openHandles.end() || open->second->serviceKey.empty() != (kind == Kind::kManager)) return {};
    return *open->second;
}

// Gives the handle an operation returns, with its last error when it failed.
SC_HANDLE HandleOrFailure(DWORD error, SC_HANDLE handle) {
    if (error == ERROR_SUCCESS) return handle;
    SetLastError(error);
    return nullptr;
}

// The registered path as a path of this system. The "\" that joins the directory
// and the file name separates them; any other belongs to a name, as this system's
// names may hold one.
std::string HostPath(std::string path) {
    if (const std::size_t separator = path.rfind('\\'); separator != std::string::npos) path[separator] = '/';
    return path;
}

DWORD StartService(const SC_HANDLE__& service) {
    if ((service.access & SERVICE_START) == 0) return ERROR_ACCESS_DENIED;
    ServiceEntry entry;
    if (const DWORD error = ReadServiceEntry(service.directory, service.serviceKey, entry); error != ERROR_SUCCESS) {
        return error;
    }
    if (entry.startType == SERVICE_DISABLED) return ERROR_SERVICE_DISABLED;
    // Loading a kernel driver is the administrator's privilege.
    if (geteuid() != 0) return ERROR_ACCESS_DENIED;
    return driver_host::StartDriver(service.serviceKey, HostPath(entry.binaryPath));
}

DWORD StopService(const SC_HANDLE__& service, DWORD control, SERVICE_STATUS& status) {
    const bool running = driver_host::IsDriverRunning(service.serviceKey);
    status = SERVICE_STATUS{SERVICE_KERNEL_DRIVER, running ? SERVICE_RUNNING : SERVICE_STOPPED,
                            running ? SERVICE_ACCEPT_STOP : 0, 0, 0, 0, 0};
    if (control != SERVICE_CONTROL_STOP) return ERROR_INVALID_SERVICE_CONTROL;
    if ((service.access & SERVICE_STOP) == 0) return ERROR_ACCESS_DENIED;
    const DWORD error = driver_host::StopDriver(service.serviceKey);
    if (error == ERROR_SUCCESS || error == ERROR_SERVICE_NOT_ACTIVE) {
        status.dwCurrentState = SERVICE_STOPPED;
        status.dwControlsAccepted = 0;
    }
    return error;
}

} // namespace

SC_HANDLE OpenSCManagerA(LPCSTR machineName, LPCSTR databaseName, DWORD desiredAccess) {
    // Only the local machine's active database.
    if (machineName != nullptr && *machineName != '\0') return HandleOrFailure(ERROR_INVALID_NAME, nullptr);
    if (databaseName != nullptr && strcasecmp(databaseName, "ServicesActive") != 0) {
        return HandleOrFailure(ERROR_DATABASE_DOES_NOT_EXIST, nullptr);
    }
    SC_HANDLE manager = nullptr;
    const DWORD error = ErrorOrOutOfMemory([&] {
        manager = NewHandle({StateDirectory(), {}, desiredAccess});
        return ERROR_SUCCESS;
    });
    return HandleOrFailure(error, manager);
}

SC_HANDLE CreateServiceA(SC_HANDLE manager, LPCSTR serviceName, LPCSTR displayName, DWORD desiredAccess,
                         DWORD serviceType, DWORD startType, DWORD errorControl, LPCSTR binaryPathName,
                         LPCSTR /*loadOrderGroup*/, LPDWORD /*tagId*/, LPCSTR /*dependencies*/,
                         LPCSTR /*serviceStartName*/, LPCSTR /*password*/) {
    SC_HANDLE service = nullptr;
    const DWORD error = ErrorOrOutOfMemory([&]() -> DWORD {
        const std::optional<SC_HANDLE__> database = Lookup(manager, Kind::kManager);
        if (!database) return ERROR_INVALID_HANDLE;
        if ((database->access & SC_MANAGER_CREATE_SERVICE) == 0) return ERROR_ACCESS_DENIED;
        if (serviceName == nullptr || !IsValidServiceName(serviceName)) return ERROR_INVALID_NAME;
        if (binaryPathName == nullptr) return ERROR_INVALID_PARAMETER;
        const ServiceEntry entry{serviceName, displayName != nullptr ? displayName : serviceName,
                                 serviceType, startType, errorControl, binaryPathName};
        if (const DWORD added = AddServiceEntry(database->directory, entry); added != ERROR_SUCCESS) return added;
        service = NewHandle({database->directory, ServiceKey(serviceName), desiredAccess});
        return ERROR_SUCCESS;
    });
    return HandleOrFailure(error, service);
}

SC_HANDLE OpenServiceA(SC_HANDLE manager, LPCSTR serviceName, DWORD desiredAccess) {
    SC_HANDLE service = nullptr;
    const DWORD error = ErrorOrOutOfMemory([&]() -> DWORD {
        const std::optional<SC_HANDLE__> database = Lookup(manager, Kind::kManager);
        if (!database) return ERROR_INVALID_HANDLE;
        if (serviceName == nullptr || !IsValidServiceName(serviceName)) return ERROR_INVALID_NAME;
        const std::string key = ServiceKey(serviceName);
        if (const DWORD found = FindServiceEntry(database->directory, key); found != ERROR_SUCCESS) return found;
        service = NewHandle({database->directory, key, desiredAccess});
        return ERROR_SUCCESS;
    });
    return HandleOrFailure(error, service);
}

BOOL StartServiceA(SC_HANDLE service, DWORD /*argumentCount*/, LPCSTR* /*arguments*/) {
    return Succeeded(ErrorOrOutOfMemory([&]() -> DWORD {
        const std::optional<SC_HANDLE__> opened = Lookup(service, Kind::kService);
        return opened ? StartService(*opened) : ERROR_INVALID_HANDLE;
    }));
}

BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) {
    return Succeeded(ErrorOrOutOfMemory([&]() -> DWORD {
        const std::optional<SC_HANDLE__> opened = Lookup(service, Kind::kService);
        if (!opened) return ERROR_INVALID_HANDLE;
        return status != nullptr ? StopService(*opened, control, *status) : ERROR_INVALID_PARAMETER;
    }));
}

BOOL CloseServiceHandle(SC_HANDLE handle) {
    const std::lock_guard lock(mutex);
    return Succeeded(openHandles.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}
