#include "platform/system/host_launch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/system/errno_errors.h"
#include "platform/system/service_database.h"
#include "platform/win/errors.h"

extern char** environ;

namespace {

// pkexec's exit statuses when the program did not run: the prompt was dismissed,
// or the user is not authorised (also when there is no authentication agent).
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorised = 127;
constexpr const char* kHostName = "buslens-driver-host";

// The host beside this program, or nothing when this program's place cannot be
// read: a bare name would be looked for in the current directory.
std::optional<std::string> HostPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) return std::nullopt;
    return (program.parent_path() / kHostName).string();
}

// The host's code from what it wrote: a decimal number and a line end; none when it
// wrote anything else.
std::optional<DWORD> ReportedCode(const std::string& output) {
    DWORD code = 0;
    const auto [end, error] = std::from_chars(output.data(), output.data() + output.size(), code);
    if (error != std::errc() || std::string_view(end, output.data() + output.size()) != "\n") return std::nullopt;
    return code;
}

// What the host wrote up to its line end, or up to its end when it wrote none.
std::string ReadReport(int file) {
    std::string text;
    char block[64];
    while (text.find('\n') == std::string::npos) {
        const ssize_t got = read(file, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (text.size() < sizeof block) text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

int WaitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void* Reap(void* child) {
    WaitForExit(static_cast<pid_t>(reinterpret_cast<std::intptr_t>(child)));
    return nullptr;
}

// Collects the child's exit on a thread of its own, which takes none of this
// process's signals; here when no thread can be started.
void ReapInBackground(pid_t child) {
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t reaper;
    const bool started =
        pthread_create(&reaper, &attributes, &Reap, reinterpret_cast<void*>(static_cast<std::intptr_t>(child))) == 0;
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    if (!started) WaitForExit(child);
}

// The host runs in another directory: it is handed absolute paths.
void AddDirectory(std::vector<std::string>& arguments, const char* option, const std::string& directory) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    arguments.push_back(option);
    arguments.push_back(error ? directory : absolute.lexically_normal().string());
}

void AddDirectoryOf(std::vector<std::string>& arguments, const char* option, const char* variable) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') AddDirectory(arguments, option, value);
}

} // namespace

DWORD RunDriverHost(const std::vector<std::string>& arguments) {
    const bool elevated = geteuid() == 0;
    const std::optional<std::string> host = HostPath();
    if (!host) return ERROR_FILE_NOT_FOUND;
    std::vector<const char*> argv;
    if (!elevated) argv.push_back("pkexec");
    argv.push_back(host->c_str());
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Root's host starts with nothing of this process's environment; pkexec makes
    // its own for the host.
    char* noEnvironment[] = {nullptr};
    pid_t child = -1;
    const int spawned =
        elevated ? posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), noEnvironment)
                 : posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return elevated ? ErrorFromErrno(spawned) : ERROR_ACCESS_DENIED;
    }
    const std::optional<DWORD> reported = ReportedCode(ReadReport(output[0]));
    close(output[0]);
    // A host that reported has done its work: the caller goes on while it ends (a
    // started service's host has its server in place by then).
    if (reported) {
        ReapInBackground(child);
        return *reported;
    }
    const int status = WaitForExit(child);
    if (!elevated && WIFEXITED(status) &&
        (WEXITSTATUS(status) == kPkexecDismissed || WEXITSTATUS(status) == kPkexecNotAuthorised)) {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_GEN_FAILURE;
}

std::vector<std::string> HostArguments(const char* operation, const std::string& stateDirectory) {
    std::vector<std::string> arguments{operation};
    if (stateDirectory != kDefaultStateDirectory) AddDirectory(arguments, "--state-dir", stateDirectory);
    if (std::string_view(operation) == "start") {
        AddDirectoryOf(arguments, "--run-dir", "BUSLENS_RUN_DIR");
        AddDirectoryOf(arguments, "--sysfs", "BUSLENS_SYSFS_PATH");
    }
    return arguments;
}
