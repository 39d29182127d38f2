// The driver's service start as the viewer makes it: StartServiceA from the call to
// a service that serves (the host program started, its server's driver loaded and
// sockets listening, the lifeline attached), then the first handle on its device.
// Each start is stopped again outside the timing. Run as root from the build's bin
// directory, beside buslens-driver-host and BUSLENS.sys, on a tree of 6 functions
// and with a database and run directory of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/pci/sysfs_fixture.h"
#include "platform/win/errors.h"
#include "platform/win/files.h"
#include "platform/win/services.h"

namespace {

// A fresh directory for the run, under /tmp, as root's alone.
std::string NewDirectory() {
    std::string pattern = "/tmp/buslens-bench-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// BUSLENS, registered from the current directory in a database of the run's own.
class Service {
public:
    Service() : root_(NewDirectory()) {
        std::filesystem::create_directories(root_ + "/state");
        std::filesystem::create_directories(root_ + "/run");
        setenv("BUSLENS_STATE_DIR", (root_ + "/state").c_str(), 1);
        setenv("BUSLENS_RUN_DIR", (root_ + "/run").c_str(), 1);
        setenv("BUSLENS_SYSFS_PATH", (root_ + "/tree").c_str(), 1);
        WriteSysfsTree(root_ + "/tree", 6);
        manager_ = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        const std::string driver = std::filesystem::current_path().string() + "\\BUSLENS.sys";
        service_ = CreateServiceA(manager_, "BUSLENS", "BUSLENS", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                  SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, driver.c_str(), nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
    }
    ~Service() {
        CloseServiceHandle(service_);
        CloseServiceHandle(manager_);
        std::filesystem::remove_all(root_);
    }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    SC_HANDLE handle() const { return service_; }

private:
    std::string root_;
    SC_HANDLE manager_ = nullptr;
    SC_HANDLE service_ = nullptr;
};

void BM_StartService(benchmark::State& state) {
    const Service service;
    for (auto _ : state) {
        if (!StartServiceA(service.handle(), 0, nullptr)) {
            state.SkipWithError(("the start failed: error " + std::to_string(GetLastError())).c_str());
            break;
        }
        const HANDLE device = CreateFileA("\\\\.\\BusLens", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        state.PauseTiming();
        CloseHandle(device);
        SERVICE_STATUS status{};
        ControlService(service.handle(), SERVICE_CONTROL_STOP, &status);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartService)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
