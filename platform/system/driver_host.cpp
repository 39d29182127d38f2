#include "platform/system/driver_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/driver_api/driver_interface.h"
#include "platform/system/descriptor_path.h"
#include "platform/system/errno_errors.h"
#include "platform/system/handle_numbers.h"
#include "platform/system/lower_case.h"
#include "platform/system/out_of_memory.h"
#include "platform/win/errors.h"

namespace {

struct RunningDriver {
    void* library = nullptr;
    BusLensDriverObject object{};
};

struct Device {
    BusLensDeviceRoutines routines;
    void* context;
    const RunningDriver* driver;
};

struct OpenHandle {
    const Device* device;  // null once the device has been removed
    void* context = nullptr;
};

// One lock for drivers, devices and handles; it is held while a driver works, so a
// driver's routines are never called concurrently.
std::mutex mutex;
std::map<std::string, std::unique_ptr<RunningDriver>> drivers;  // by service key
std::map<std::string, std::unique_ptr<Device>> devices;         // by lower-case name
std::map<HANDLE, std::unique_ptr<OpenHandle>> handles;

// The host routine handed to an entry point, which runs with the lock held.
BusLensStatus CreateDevice(void* hostContext, const char* name, const BusLensDeviceRoutines* routines,
                           void* deviceContext) {
    if (routines == nullptr) return ERROR_INVALID_PARAMETER;
    if (name == nullptr || *name == '\0' || std::strpbrk(name, "/\\") != nullptr) return ERROR_INVALID_NAME;
    return ErrorOrOutOfMemory([&]() -> DWORD {
        auto device = std::make_unique<Device>(
            Device{*routines, deviceContext, static_cast<const RunningDriver*>(hostContext)});
        return devices.try_emplace(LowerCase(name), std::move(device)).second ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    });
}

void RemoveDevices(const RunningDriver* driver) {
    for (auto& [handle, open] : handles) {
        if (open->device == nullptr || open->device->driver != driver) continue;
        if (open->device->routines.close != nullptr) open->device->routines.close(open->device->context, open->context);
        open->device = nullptr;
    }
    std::erase_if(devices, [driver](const auto& named) { return named.second->driver == driver; });
}

// Loads the library in the regular file at `path`. The file is opened once: the
// library loaded is the file that was checked, whatever is put at `path` meanwhile.
DWORD OpenLibrary(const std::string& path, void*& library) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return ErrorFromErrno(errno);
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        library = dlopen(DescriptorPath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    close(file);
    return library != nullptr ? ERROR_SUCCESS : ERROR_BAD_FORMAT;
}

BusLensDriverEntryRoutine FindEntryPoint(void* library) {
    void* symbol = dlsym(library, BUSLENS_DRIVER_ENTRY_NAME);
    BusLensDriverEntryRoutine entry = nullptr;
    static_assert(sizeof(entry) == sizeof(symbol));
    std::memcpy(&entry, &symbol, sizeof(entry));
    return entry;
}

// Loads the library and runs its entry point; on failure nothing of it stays.
DWORD LoadDriver(RunningDriver& driver, const std::string& path) {
    if (const DWORD error = OpenLibrary(path, driver.library); error != ERROR_SUCCESS) return error;
    const BusLensDriverEntryRoutine entry = FindEntryPoint(driver.library);
    const BusLensDriverHost host{&driver, &CreateDevice};
    const DWORD status = entry != nullptr ? entry(&host, &driver.object) : ERROR_PROC_NOT_FOUND;
    if (status != ERROR_SUCCESS) {
        RemoveDevices(&driver);
        dlclose(driver.library);
    }
    return status;
}

} // namespace

namespace driver_host {

DWORD StartDriver(const std::string& serviceKey, const std::string& path) {
    const std::lock_guard lock(mutex);
    return ErrorOrOutOfMemory([&]() -> DWORD {
        auto driver = std::make_unique<RunningDriver>();
        const auto [place, added] = drivers.try_emplace(serviceKey);
        if (!added) return ERROR_SERVICE_ALREADY_RUNNING;
        const DWORD status = LoadDriver(*driver, path);
        if (status != ERROR_SUCCESS) {
            drivers.erase(place);
            return status;
        }
        place->second = std::move(driver);
        return ERROR_SUCCESS;
    });
}

DWORD StopDriver(const std::string& serviceKey) {
    const std::lock_guard lock(mutex);
    const auto running = drivers.find(serviceKey);
    if (running == drivers.end()) return ERROR_SERVICE_NOT_ACTIVE;
    RunningDriver& driver = *running->second;
    RemoveDevices(&driver);
    if (driver.object.unload != nullptr) driver.object.unload(driver.object.driverContext);
    dlclose(driver.library);
    drivers.erase(running);
    return ERROR_SUCCESS;
}

std::vector<std::string> DeviceNames(const std::string& serviceKey) {
    const std::lock_guard lock(mutex);
    std::vector<std::string> names;
    const auto running = drivers.find(serviceKey);
    if (running == drivers.end()) return names;
    for (const auto& [name, device] : devices) {
        if (device->driver == running->second.get()) names.push_back(name);
    }
    return names;
}

DWORD OpenDevice(std::string_view name, HANDLE& handle) {
    const std::lock_guard lock(mutex);
    return ErrorOrOutOfMemory([&]() -> DWORD {
        const auto named = devices.find(LowerCase(name));
        if (named == devices.end()) return ERROR_FILE_NOT_FOUND;
        const Device& device = *named->second;
        auto open = std::make_unique<OpenHandle>(OpenHandle{&device});
        OpenHandle& opened = *open;
        const auto [place, added] = handles.try_emplace(NewHandleNumber<HANDLE>(), std::move(open));
        if (device.routines.open != nullptr) {
            if (const DWORD status = device.routines.open(device.context, &opened.context); status != 0) {
                handles.erase(place);
                return status;
            }
        }
        handle = place->first;
        return ERROR_SUCCESS;
    });
}

DWORD ControlDevice(HANDLE handle, DWORD controlCode, LPCVOID input, DWORD inputSize, LPVOID output,
                    DWORD outputSize, DWORD& bytesReturned) {
    const std::lock_guard lock(mutex);
    bytesReturned = 0;
    const auto open = handles.find(handle);
    if (open == handles.end()) return ERROR_INVALID_HANDLE;
    const Device* device = open->second->device;
    if (device == nullptr) return ERROR_GEN_FAILURE;
    if (device->routines.control == nullptr) return ERROR_INVALID_FUNCTION;
    return device->routines.control(device->context, open->second->context, controlCode, input, inputSize, output,
                                    outputSize, &bytesReturned);
}

DWORD CloseDevice(HANDLE handle) {
    const std::lock_guard lock(mutex);
    const auto open = handles.find(handle);
    if (open == handles.end()) return ERROR_INVALID_HANDLE;
    const Device* device = open->second->device;
    if (device != nullptr && device->routines.close != nullptr) {
        device->routines.close(device->context, open->second->context);
    }
    handles.erase(open);
    return ERROR_SUCCESS;
}

} // namespace driver_host
