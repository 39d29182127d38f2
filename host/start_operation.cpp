// start [--run-dir DIR] [--state-dir DIR] [--sysfs DIR] [--] SERVICE
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/host_operations.h"
#include "host/service_host.h"
#include "host/trusted_path.h"
#include "platform/system/errno_errors.h"
#include "platform/system/run_directory.h"
#include "platform/system/service_database.h"
#include "platform/win/errors.h"
#include "platform/win/services.h"

namespace {

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// The default run directory is made on first use; another one must exist already.
DWORD PrepareRunDirectory(const std::string& path) {
    if (path == kDefaultRunDirectory && mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        return ErrorFromErrno(errno);
    }
    return CheckOwnDirectory(path);
}

// The registered path as a path of this system. The "\" that joins the directory
// and the file name separates them; any other belongs to a name, as this system's
// names may hold one.
std::string DriverFilePath(std::string path) {
    if (const std::size_t separator = path.rfind('\\'); separator != std::string::npos) path[separator] = '/';
    return path;
}

// Takes the service's lock: ERROR_SERVICE_ALREADY_RUNNING while a host holds it.
int LockService(const std::string& runDirectory, const std::string& key, DWORD& error) {
    const int lock = open(ServiceLockPath(runDirectory, key).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (lock < 0) {
        error = ErrorFromErrno(errno);
        return -1;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? ERROR_SERVICE_ALREADY_RUNNING : ErrorFromErrno(errno);
        close(lock);
        return -1;
    }
    return lock;
}

void ReportToStarter(DWORD code, void* pipe) {
    const int report = *static_cast<int*>(pipe);
    (void)!write(report, &code, sizeof code);
    close(report);
}

// The serving process: detached from the starter's session and streams.
[[noreturn]] void BecomeServer(const ServiceHostSettings& settings, int report) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    for (int stream = 0; stream <= 2; ++stream) dup2(null, stream);
    if (null > 2) close(null);
    RunServiceHost(settings, &ReportToStarter, &report);
    _exit(0);
}

// Runs the service's host in a process of its own; its result once it serves.
DWORD Detach(const ServiceHostSettings& settings) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
    const pid_t server = fork();
    if (server < 0) {
        const DWORD error = ErrorFromErrno(errno);
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (server == 0) {
        close(report[0]);
        BecomeServer(settings, report[1]);
    }
    close(report[1]);
    DWORD code = ERROR_GEN_FAILURE;  // a server that ended without a word
    if (read(report[0], &code, sizeof code) != sizeof code) code = ERROR_GEN_FAILURE;
    close(report[0]);
    return code;
}

} // namespace

DWORD StartOperation(const HostOptions& options, uid_t caller) {
    if (options.operands.size() != 1) return ERROR_INVALID_PARAMETER;
    if (!IsValidServiceName(options.operands[0])) return ERROR_INVALID_NAME;
    const std::string key = ServiceKey(options.operands[0]);
    const std::string runDirectory = options.runDirectory.value_or(std::string(kDefaultRunDirectory));
    const std::string stateDirectory = options.stateDirectory.value_or(std::string(kDefaultStateDirectory));
    if (const DWORD error = PrepareRunDirectory(runDirectory); error != ERROR_SUCCESS) return error;
    // Root reads a tree, or a database, that a caller names only when it is root's alone.
    if (options.stateDirectory) {
        if (const DWORD error = CheckOwnDirectory(stateDirectory); error != ERROR_SUCCESS) return error;
    }
    if (options.sysfsTree) {
        if (const DWORD error = CheckOwnDirectory(*options.sysfsTree); error != ERROR_SUCCESS) return error;
        setenv("BUSLENS_SYSFS_PATH", options.sysfsTree->c_str(), 1);
    }
    ServiceEntry entry;
    if (const DWORD error = ReadServiceEntry(stateDirectory, key, entry); error != ERROR_SUCCESS) return error;
    if (entry.startType == SERVICE_DISABLED) return ERROR_SERVICE_DISABLED;
    DWORD error = ERROR_SUCCESS;
    const Descriptor lock(LockService(runDirectory, key, error));
    if (lock.get() < 0) return error;
    // Root runs the code of a file that it, or the caller, alone can change.
    const Descriptor driver(OpenTrusted(DriverFilePath(entry.binaryPath), {geteuid(), caller}, 0, error));
    if (driver.get() < 0) return error;
    return Detach({key, runDirectory, driver.get(), lock.get(), caller});
}
