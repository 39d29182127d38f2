// The broker as the viewer's service manager runs it for root: the driver in this
// process reads the files the broker hands over, the broker goes with the service,
// and a broker that stops answering cannot hang the viewer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/linux/system_settings.h"
#include "platform/win/errors.h"
#include "platform/win/services.h"
#include "tests/broker/broker_client.h"
#include "tests/broker/owner_change.h"
#include "tests/driver/driver_session.h"
#include "tests/driver/sysfs_tree.h"
#include "tests/platform/system/scratch_directory.h"
#include "tests/support/root.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The brokers that this process started and that still run.
std::vector<pid_t> RunningBrokers() {
    std::vector<pid_t> brokers;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) continue;
        char state = 0;
        pid_t parent = 0;
        std::istringstream(line.substr(end + 2)) >> state >> parent;
        std::error_code error;
        if (parent == getpid() && state != 'Z' && fs::read_symlink(entry.path() / "exe", error) == BrokerProgram()) {
            brokers.push_back(std::stoi(name));
        }
    }
    return brokers;
}

bool NoBrokerWithin(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!RunningBrokers().empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class BrokerSession : public testing::Test {
protected:
    void SetUp() override {
        SKIP_UNLESS_ROOT();
        tree_.AddFunction("0000:00:1f.3", ConfigBytes(3));
        tree_.AddFunction("0000:00:00.0", ConfigBytes(1, 4096));
    }

    SysfsTree tree_;
};

TEST_F(BrokerSession, TheDriverReadsWhatTheBrokerHandsOverAndTheBrokerGoesWithTheService) {
    {
        DriverSession session(tree_.root());
        ASSERT_TRUE(session.started());
        EXPECT_EQ(RunningBrokers().size(), 1u);
        const std::vector<PciDeviceRecord> records = DriverSession::Snapshot();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].slotNumber, 0u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].configSpace), 256), ConfigBytes(1));
        EXPECT_EQ(records[1].slotNumber, 0x1Fu | 3u << 5);
        // A new handle takes a new snapshot through the same broker: a refresh.
        tree_.AddFunction("0000:00:02.0", ConfigBytes(2));
        EXPECT_EQ(DriverSession::Snapshot().size(), 3u);
        EXPECT_EQ(RunningBrokers().size(), 1u);
    }
    EXPECT_TRUE(NoBrokerWithin(5s)) << "the broker outlived the service";
}

// Many batches, taken on several threads and in any order, give every function's
// record once, in the order of domain, bus, device and function, whatever each
// holds and in whatever order the tree was written.
TEST_F(BrokerSession, ManyBatchesGiveEveryRecordOnceInTheDriversOrder) {
    constexpr int kFunctions = 1200;  // 19 batches, besides the two of the fixture
    // Function i: domain 1 + i / 640, then bus, device and function counting up.
    const auto domain = [](int i) { return 1 + i / 640; };
    const auto bus = [](int i) { return i % 640 / 32; };
    const auto device = [](int i) { return i % 32 / 8; };
    const auto name = [&](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "%04x:%02x:%02x.%x", domain(i), bus(i), device(i), i % 8);
        return std::string(text);
    };
    for (int i = kFunctions - 1; i >= 0; --i) {
        tree_.AddFunction(name(i), ConfigBytes(i, i % 3 == 0 ? 4096 : i % 3 == 1 ? 64 : 256));
    }
    DriverSession session(tree_.root());
    ASSERT_TRUE(session.started());
    const std::vector<PciDeviceRecord> records = DriverSession::Snapshot();
    ASSERT_EQ(records.size(), kFunctions + 2u);
    for (int i = 0; i < kFunctions; ++i) {
        const PciDeviceRecord& record = records[2 + i];
        SCOPED_TRACE(name(i));
        ASSERT_EQ(record.busNumber, static_cast<unsigned>(domain(i) << 8 | bus(i)));
        ASSERT_EQ(record.slotNumber, static_cast<unsigned>(device(i) | (i % 8) << 5));
        const std::string held = ConfigBytes(i, i % 3 == 1 ? 64 : 256);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(record.configSpace), held.size()), held);
        if (held.size() == 64) {
            ASSERT_EQ(std::count(record.configSpace + 64, record.configSpace + 256, 0), 192) << "zero past what it holds";
        }
    }
}

// Root's broker starts with nothing of the viewer's environment: a library to be
// preloaded by the viewer's word never runs as root.
TEST_F(BrokerSession, TheViewersEnvironmentDoesNotReachRootsBroker) {
    ScratchDirectory scratch;
    const std::string library = scratch / "library.so";
    fs::copy_file(MARKER_LIBRARY_PATH, library);
    setenv("LD_PRELOAD", library.c_str(), 1);
    {
        DriverSession session(tree_.root());
        unsetenv("LD_PRELOAD");
        ASSERT_TRUE(session.started());
        EXPECT_EQ(DriverSession::Snapshot().size(), 2u);
    }
    unsetenv("LD_PRELOAD");
    EXPECT_FALSE(fs::exists(scratch / "marker"));
}

// A stopped broker, and a killed one, fail the request that waits for them, within
// a few seconds, instead of hanging the viewer.
TEST_F(BrokerSession, ABrokerThatStopsAnsweringFailsTheRequestInTime) {
    for (const int signal : {SIGSTOP, SIGKILL}) {
        SCOPED_TRACE(signal);
        DriverSession session(tree_.root());
        ASSERT_TRUE(session.started());
        const std::vector<pid_t> brokers = RunningBrokers();
        ASSERT_EQ(brokers.size(), 1u);
        kill(brokers[0], signal);
        const HANDLE device = DriverSession::Open();
        ASSERT_NE(device, INVALID_HANDLE_VALUE);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(DriverSession::Count(device).has_value());
        EXPECT_EQ(GetLastError(), signal == SIGSTOP ? ERROR_SERVICE_REQUEST_TIMEOUT : ERROR_SERVICE_NOT_ACTIVE);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
        CloseHandle(device);
        if (signal == SIGSTOP) kill(brokers[0], SIGKILL);
    }
    EXPECT_TRUE(NoBrokerWithin(5s));
}

// Run as root, the viewer loads a driver file only when nobody but root could have
// changed it or a directory above it: another user's file, or a place others may
// write, is refused before any of its code runs.
TEST_F(BrokerSession, RootLoadsOnlyADriverFileThatNobodyElseCouldChange) {
    ScratchDirectory base;
    ASSERT_EQ(chmod(base.path().c_str(), 0755), 0);
    const std::string directory = base / "dir";
    const std::string driver = directory + "/BUSLENS.sys";
    fs::create_directory(directory);
    fs::copy_file(MARKER_LIBRARY_PATH, driver);
    ASSERT_EQ(chmod(driver.c_str(), 0644), 0);
    const std::string marker = directory + "/marker";
    SetSystemSettings({base.path(), tree_.root()});
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = CreateServiceA(manager, "BUSLENS", "BUSLENS", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                       SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, (directory + "\\BUSLENS.sys").c_str(),
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(service, nullptr);
    const struct {
        const char* what;
        std::string path;
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {"a file others may write", driver, 0666, 0},       {"a file its group may write", driver, 0664, 0},
        {"a user's file", driver, 0644, 65534},              {"a directory others may write", directory, 0777, 0},
        {"a directory its group may write", directory, 0775, 0}, {"a user's directory", directory, 0755, 65534},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OwnerChange change(c.path, c.owner, c.mode);
        ASSERT_TRUE(change.changed());
        EXPECT_FALSE(StartServiceA(service, 0, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(fs::exists(marker));
    }
    // Root's own file is loaded: its code runs (and, being no driver, fails the start).
    EXPECT_FALSE(StartServiceA(service, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_TRUE(NoBrokerWithin(5s)) << "a failed start leaves no broker";
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    SetSystemSettings({});
}

// A registration is shared by every user: a viewer never runs the code of a driver
// file that another user registered and could change, and asks for no privilege on
// its way to refusing it.
TEST_F(BrokerSession, AUserNeverRunsADriverFileAnotherUserCouldChange) {
    ScratchDirectory base;
    ASSERT_EQ(chmod(base.path().c_str(), 0755), 0);
    const std::string driver = base / "BUSLENS.sys";
    fs::copy_file(MARKER_LIBRARY_PATH, driver);
    ASSERT_EQ(chmod(driver.c_str(), 0755), 0);
    ASSERT_EQ(chown(driver.c_str(), 65533, 65533), 0);
    SetSystemSettings({base.path(), tree_.root()});
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = CreateServiceA(manager, "BUSLENS", "BUSLENS", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                       SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                       (base.path() + "\\BUSLENS.sys").c_str(), nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
    ASSERT_NE(service, nullptr);
    // The start's error as user nobody.
    const auto StartAsNobody = [service] {
        const pid_t viewer = fork();
        if (viewer == 0) {
            if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(255);
            _exit(StartServiceA(service, 0, nullptr) ? 0 : static_cast<int>(std::min<DWORD>(GetLastError(), 254)));
        }
        int status = 0;
        waitpid(viewer, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(StartAsNobody(), static_cast<int>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(fs::exists(base / "marker"));
    // The user's own file is loaded (and, being no driver, fails the start).
    ASSERT_EQ(chown(driver.c_str(), 65534, 65534), 0);
    EXPECT_EQ(StartAsNobody(), static_cast<int>(ERROR_PROC_NOT_FOUND));
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    SetSystemSettings({});
}

// A viewer whose descriptors run out while they arrive fails the request whole:
// the kernel drops what does not fit, and a snapshot that lacks functions is never
// taken for the machine.
TEST_F(BrokerSession, AViewerOutOfDescriptorsFailsTheRequestWhole) {
    for (int device = 0; device < 32; ++device) {
        char name[16];
        std::snprintf(name, sizeof name, "0000:01:%02x.0", device);
        tree_.AddFunction(name, ConfigBytes(device));
    }
    const pid_t viewer = fork();
    if (viewer == 0) {
        DriverSession session(tree_.root());
        const HANDLE device = DriverSession::Open();
        const auto open = static_cast<rlim_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
        const rlimit few{open + 8, open + 8};
        setrlimit(RLIMIT_NOFILE, &few);
        const std::optional<DWORD> count = DriverSession::Count(device);
        _exit(!count.has_value() && GetLastError() == ERROR_SERVICE_NOT_ACTIVE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(viewer, &status, 0), viewer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
