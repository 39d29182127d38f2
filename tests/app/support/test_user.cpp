#include "tests/app/support/test_user.h"

#include "tests/app/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {
namespace {

std::optional<TestUser> FindUser(const std::string& name) {
    const passwd* entry = getpwnam(name.c_str());
    if (entry == nullptr) return {};
    return TestUser{name, entry->pw_uid, entry->pw_gid};
}

bool BecomeUser(const TestUser& user) {
    uid_t real = 0, effective = 0, saved = 0;
    return setgroups(0, nullptr) == 0 && setresgid(user.gid, user.gid, user.gid) == 0 &&
           setresuid(user.uid, user.uid, user.uid) == 0 && getresuid(&real, &effective, &saved) == 0 &&
           real == user.uid && effective == user.uid && saved == user.uid;
}

void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

// Everything the child writes until it closes its end, or nothing when it takes too long.
std::optional<std::string> ReadAll(int fd, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1) return {};
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

std::optional<TestUser> EnsureTestUser(const std::string& name) {
    if (std::optional<TestUser> user = FindUser(name)) return user;
    RunQuietly({"/usr/sbin/useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent", "--shell",
               "/usr/sbin/nologin", "--user-group", name});
    return FindUser(name);
}

std::optional<std::string> RunAsUser(const TestUser& user, const std::string& directory,
                                     const std::vector<std::string>& environment,
                                     const std::function<std::string()>& body, std::chrono::seconds patience) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the child's report";
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        ADD_FAILURE() << "cannot start a child process";
        return {};
    }
    if (child == 0) {
        close(report[0]);
        // The directory is entered as root: the user need not be able to reach it.
        if (chdir(directory.c_str()) != 0 || !BecomeUser(user)) _exit(126);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        clearenv();
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        WriteAll(report[1], body());
        _exit(0);
    }
    close(report[1]);
    std::optional<std::string> text = ReadAll(report[0], patience);
    close(report[0]);
    const int status = WaitForProgram(child, text ? std::chrono::seconds(10) : std::chrono::seconds(0));
    if (status == -1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ADD_FAILURE() << "the run as " << user.name << " did not end within " << patience.count() << " s";
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the run as " << user.name << " ended with wait status " << status;
        return {};
    }
    return text;
}

} // namespace test_support
