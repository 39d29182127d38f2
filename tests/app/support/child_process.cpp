#include "tests/app/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace test_support {

pid_t StartProgram(const std::vector<std::string>& argv, int inheritedFd, bool quiet) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return child;
    // Only async-signal-safe calls from here on.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (quiet) dup2(null, STDERR_FILENO);
    if (inheritedFd >= 0) dup2(inheritedFd, 3);
    execv(arguments[0], arguments.data());
    _exit(127);
}

int WaitForProgram(pid_t process, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

int RunQuietly(const std::vector<std::string>& argv) {
    const pid_t process = StartProgram(argv, -1, true);
    if (process < 0) return -1;
    int status = 0;
    if (waitpid(process, &status, 0) != process || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void StopProgram(pid_t process, std::chrono::milliseconds patience) {
    kill(process, SIGTERM);
    if (WaitForProgram(process, patience) == -1) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
}

std::vector<pid_t> ChildrenLeftRunning(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (waitpid(-1, nullptr, WNOHANG) >= 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<pid_t> children;
    for (const std::filesystem::directory_entry& process : std::filesystem::directory_iterator("/proc")) {
        // "<pid> (<name>) <state> <parent> ...", where the name may hold spaces and ")".
        std::string stat;
        std::getline(std::ifstream(process.path() / "stat"), stat);
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == getpid()) children.push_back(std::stoi(stat));
    }
    return children;
}

std::vector<pid_t> ProcessesOfUser(uid_t uid) {
    std::vector<pid_t> processes;
    for (const std::filesystem::directory_entry& process : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = process.path().filename().string();
        struct stat owner {};
        if (std::isdigit(static_cast<unsigned char>(pid[0])) && stat(process.path().c_str(), &owner) == 0 &&
            owner.st_uid == uid) {
            processes.push_back(std::stoi(pid));
        }
    }
    return processes;
}

} // namespace test_support
