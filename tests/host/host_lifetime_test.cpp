// How long a host lives: from its start to the stop, or until its viewer is gone;
// and whatever a killed viewer or host leaves behind does not stand in the way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/system/unix_socket.h"
#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;

// Waits, for at most half a minute, until nobody listens at `path` any more.
bool NobodyListensSoon(const std::string& path) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        DWORD error = ERROR_SUCCESS;
        const int connection = ConnectToHost(path, error);
        if (connection < 0) return error == ERROR_FILE_NOT_FOUND;
        close(connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits, for at most half a minute, until this thread has no child process left,
// not even one that has ended and is not waited for.
bool NoChildLeftSoon() {
    const std::string children = "/proc/self/task/" + std::to_string(gettid()) + "/children";
    for (int attempt = 0; attempt < 600; ++attempt) {
        std::ifstream list(children);
        if (list.peek() == std::ifstream::traits_type::eof()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The process that serves `path`.
pid_t ServerOf(const std::string& path) {
    DWORD error = ERROR_SUCCESS;
    const int connection = ConnectToHost(path, error);
    ucred credentials{};
    socklen_t size = sizeof credentials;
    getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size);
    close(connection);
    return credentials.pid;
}

// One snapshot of the function in the fixture tree, through the service's device.
void ExpectTheDeviceServes() {
    const HANDLE device = OpenDevice();
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD count = 0, bytes = 0;
    EXPECT_TRUE(DeviceIoControl(device, 0x1F720004, nullptr, 0, &count, sizeof count, &bytes, nullptr));
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(CloseHandle(device));
}

class HostLifetime : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        if (!IsSkipped()) Register(BuildBin() + "\\BUSLENS.sys");
    }
};

TEST_F(HostLifetime, TheStopEndsTheHostAndFreesItsNames) {
    ASSERT_EQ(Start(), ERROR_SUCCESS);
    EXPECT_EQ(Start(), ERROR_SERVICE_ALREADY_RUNNING);
    ExpectTheDeviceServes();
    EXPECT_EQ(Stop(), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(DeviceSocket()));
    EXPECT_FALSE(fs::exists(ControlSocket()));
    EXPECT_EQ(Stop(), ERROR_SERVICE_NOT_ACTIVE);
    EXPECT_EQ(Start(), ERROR_SUCCESS) << "at once, with the same names";
    ExpectTheDeviceServes();
}

TEST_F(HostLifetime, EveryHostProgramThatReportedIsWaitedFor) {
    ASSERT_EQ(Start(), ERROR_SUCCESS);
    EXPECT_EQ(Start(), ERROR_SERVICE_ALREADY_RUNNING);
    EXPECT_TRUE(NoChildLeftSoon()) << "the started service's server is not this process's child either";
    ExpectTheDeviceServes();
}

TEST_F(HostLifetime, TheHostEndsWhenItsViewerIsKilledAndTheNextRunStarts) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t viewer = fork();
    ASSERT_GE(viewer, 0);
    if (viewer == 0) {
        const DWORD error = Start();
        (void)!write(started[1], &error, sizeof error);
        pause();
        _exit(0);
    }
    DWORD error = ~0u;
    ASSERT_EQ(read(started[0], &error, sizeof error), static_cast<ssize_t>(sizeof error));
    ASSERT_EQ(error, ERROR_SUCCESS);
    ExpectTheDeviceServes();
    kill(viewer, SIGKILL);
    waitpid(viewer, nullptr, 0);
    EXPECT_TRUE(NobodyListensSoon(DeviceSocket()));
    EXPECT_FALSE(fs::exists(DeviceSocket())) << "the host removed its sockets";
    ASSERT_EQ(Start(), ERROR_SUCCESS);
    ExpectTheDeviceServes();
}

// A host told to end removes its sockets; one killed outright leaves them, stale,
// and its lock, released: neither stands in the way of the next start.
TEST_F(HostLifetime, AnEndedOrKilledHostLeavesNothingThatStandsInTheWay) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(Start(), ERROR_SUCCESS);
        const pid_t host = ServerOf(DeviceSocket());
        ASSERT_GT(host, 0);
        ASSERT_EQ(kill(host, signal), 0);
        EXPECT_TRUE(NobodyListensSoon(DeviceSocket()));
        EXPECT_EQ(fs::exists(DeviceSocket()), signal == SIGKILL);
        EXPECT_EQ(OpenDevice(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
        ASSERT_EQ(Start(), ERROR_SUCCESS);
        ExpectTheDeviceServes();
        ASSERT_EQ(Stop(), ERROR_SUCCESS);
    }
}

TEST_F(HostLifetime, AHostThatNobodyAttachesToEndsByItself) {
    const HostRun run =
        RunHost({"start", "--run-dir", run_.path(), "--state-dir", state_.path(), "--sysfs", tree_.root(), "BUSLENS"});
    EXPECT_EQ(run.output, "0\n");
    EXPECT_EQ(run.exitStatus, 0);
    ExpectTheDeviceServes();
    // (A connection to the control socket would be taken for the lifeline.)
    EXPECT_TRUE(NobodyListensSoon(DeviceSocket()));
    EXPECT_FALSE(fs::exists(ControlSocket()));
}

// The package's maintainer scripts stop a running service as root.
TEST_F(HostLifetime, TheStopCommandStopsARunningServiceAndIsContentWithoutOne) {
    ASSERT_EQ(Start(), ERROR_SUCCESS);
    HostRun run = RunHost({"stop", "--run-dir", run_.path(), "BUSLENS"});
    EXPECT_EQ(run.output, "0\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(OpenDevice(), INVALID_HANDLE_VALUE);
    run = RunHost({"stop", "--run-dir", run_.path(), "BUSLENS"});
    EXPECT_EQ(run.output, "1062\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(Stop(), ERROR_SERVICE_NOT_ACTIVE);
}

} // namespace
