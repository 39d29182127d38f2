// A driver host's surroundings for one test: its own run directory, services
// database and sysfs tree, and the service manager of this process over them.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/files.h"
#include "platform/win/services.h"
#include "tests/driver/sysfs_tree.h"
#include "tests/platform/system/scratch_directory.h"
#include "tests/support/root.h"

inline std::string BuildBin() { return std::string(std::getenv("BUSLENS_BUILD_DIR")) + "/bin"; }
inline std::string HostProgram() { return BuildBin() + "/buslens-driver-host"; }

// The service's device, as the viewer opens it.
inline HANDLE OpenDevice() {
    return CreateFileA("\\\\.\\BusLens", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

// What a run of the host program reported.
struct HostRun {
    int exitStatus = -1;
    std::string output;
};

// Runs the host program with `arguments` and nothing but `environment`.
inline HostRun RunHost(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    int output[2];
    if (pipe(output) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(HostProgram().c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        const std::string program = HostProgram();
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(output[1]);
    HostRun run;
    char block[256];
    for (ssize_t got; (got = read(output[0], block, sizeof block)) > 0;) run.output.append(block, got);
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HostFixture : public testing::Test {
protected:
    void SetUp() override {
        SKIP_UNLESS_ROOT();
        setenv("BUSLENS_STATE_DIR", state_.path().c_str(), 1);
        setenv("BUSLENS_RUN_DIR", run_.path().c_str(), 1);
        setenv("BUSLENS_SYSFS_PATH", tree_.root().c_str(), 1);
        tree_.AddFunction("0000:00:1f.3", ConfigBytes(3));
        manager_ = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    }
    void TearDown() override {
        Stop();
        CloseServiceHandle(manager_);
        for (const char* variable : {"BUSLENS_STATE_DIR", "BUSLENS_RUN_DIR", "BUSLENS_SYSFS_PATH"}) unsetenv(variable);
    }

    // Registers BUSLENS from the driver file `path` (of this system) in place of any
    // registration before.
    void Register(const std::string& path) {
        std::filesystem::remove(state_ / "buslens.service");
        SC_HANDLE service = CreateServiceA(manager_, "BUSLENS", "BUSLENS", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                           SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, path.c_str(), nullptr,
                                           nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(service, nullptr) << GetLastError();
        CloseServiceHandle(service);
    }
    // The start's error code, 0 when it started.
    DWORD Start() {
        SC_HANDLE service = OpenServiceA(manager_, "BUSLENS", SERVICE_ALL_ACCESS);
        const DWORD error = StartServiceA(service, 0, nullptr) ? ERROR_SUCCESS : GetLastError();
        CloseServiceHandle(service);
        return error;
    }
    DWORD Stop() {
        SC_HANDLE service = OpenServiceA(manager_, "BUSLENS", SERVICE_ALL_ACCESS);
        SERVICE_STATUS status{};
        const DWORD error = ControlService(service, SERVICE_CONTROL_STOP, &status) ? ERROR_SUCCESS : GetLastError();
        CloseServiceHandle(service);
        return error;
    }
    std::string DeviceSocket() const { return run_ / "buslens.device"; }
    std::string ControlSocket() const { return run_ / "buslens.service"; }

    ScratchDirectory run_;
    ScratchDirectory state_;
    SysfsTree tree_;
    SC_HANDLE manager_ = nullptr;
};
