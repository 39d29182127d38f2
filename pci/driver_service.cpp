#include "pci/driver_service.h"

#include "pci/driver_protocol.h"
#include "pci/service_error_text.h"
#include "platform/framework/framework.h"
#include "platform/win/errors.h"
#include "platform/win/services.h"
#include "platform/win/system.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace pci {
namespace {

constexpr char kPrivilegeMessage[] =
    "Could NOT install driver.\n You may need Administrative privilege to install the driver.";
constexpr DWORD kDirectoryLength = 200;
// Up to 199 characters of directory, "\", the file name and the terminator.
using DriverPath = char[kDirectoryLength + sizeof kDriverFileName];

struct ServiceHandleCloser {
    void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<SC_HANDLE__, ServiceHandleCloser>;

ServiceHandle OpenServiceManager() {
    return ServiceHandle(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
}

// Each operation keeps the service name in a buffer of its own: 7 letters and the zero.
struct ServiceName {
    char text[8];
    ServiceName() { std::memcpy(text, kServiceName, sizeof text); }
};
static_assert(sizeof kServiceName == sizeof ServiceName::text);

void ShowStopMessage(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONSTOP); }

// "<current directory>\BUSLENS.sys". A directory that cannot be read whole into its
// 200-character buffer gives no path: the reason goes to `error`.
bool BuildDriverPath(DriverPath& path, DWORD& error) {
    char directory[kDirectoryLength];
    const DWORD length = GetCurrentDirectoryA(kDirectoryLength, directory);
    if (length == 0 || length >= kDirectoryLength) {
        error = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    std::snprintf(path, sizeof path, "%s\\%s", directory, kDriverFileName);
    return true;
}

bool IsRegistered(SC_HANDLE manager, const ServiceName& name) {
    return ServiceHandle(OpenServiceA(manager, name.text, SERVICE_ALL_ACCESS)) != nullptr;
}

// An existing registration is used as it stands, whatever path it names: also when
// this directory gives no path to register.
bool RegisterDriverService(SC_HANDLE manager, const ServiceName& name) {
    DriverPath driverPath;
    DWORD error = ERROR_SUCCESS;
    if (!BuildDriverPath(driverPath, error)) {
        if (IsRegistered(manager, name)) {
            return true;
        }
        ShowStopMessage(ServiceErrorText(kInstallFailed, error).c_str());
        return false;
    }
    const ServiceHandle service(CreateServiceA(manager, name.text, name.text, SERVICE_ALL_ACCESS,
                                               SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                               driverPath, nullptr, nullptr, nullptr, nullptr, nullptr));
    if (service) {
        return true;
    }
    error = GetLastError();
    if (error == ERROR_SERVICE_EXISTS) {
        return true;
    }
    ShowStopMessage(error == ERROR_ACCESS_DENIED ? kPrivilegeMessage
                                                 : ServiceErrorText(kInstallFailed, error).c_str());
    return false;
}

// A service that runs already counts as started.
bool StartDriverService(SC_HANDLE manager, const ServiceName& name) {
    const ServiceHandle service(OpenServiceA(manager, name.text, SERVICE_ALL_ACCESS));
    if (!service) {
        return false;
    }
    if (StartServiceA(service.get(), 0, nullptr)) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SERVICE_ALREADY_RUNNING) {
        return true;
    }
    ShowStopMessage(ServiceErrorText(kStartFailed, error).c_str());
    return false;
}

} // namespace

bool InstallAndStartDriver() {
    const ServiceName name;
    // An unopened manager is not tested here: registration fails on the missing handle
    // and reports it like any other failure.
    const ServiceHandle manager = OpenServiceManager();
    return RegisterDriverService(manager.get(), name) && StartDriverService(manager.get(), name);
}

bool StopDriver() {
    const ServiceName name;
    const ServiceHandle manager = OpenServiceManager();
    const ServiceHandle service(OpenServiceA(manager.get(), name.text, SERVICE_ALL_ACCESS));
    if (!service) {
        return false;
    }
    SERVICE_STATUS status{};
    return ControlService(service.get(), SERVICE_CONTROL_STOP, &status) != FALSE;
}

} // namespace pci
