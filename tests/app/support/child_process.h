// Programs that a test starts (each one ends when the test process ends, even
// when the test dies before it can stop them), and the processes left running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

// Starts `argv` (argv[0] an absolute path) with standard input and output on
// /dev/null, and its error output too when `quiet`; `inheritedFd`, when given, is
// handed to it as descriptor 3.
pid_t StartProgram(const std::vector<std::string>& argv, int inheritedFd = -1, bool quiet = false);
// Runs `argv` to its end, its error output on /dev/null too: its exit code, or -1
// when it did not exit normally.
int RunQuietly(const std::vector<std::string>& argv);
// Asks the process to end (SIGTERM), kills it when it has not ended within
// `patience`, and reaps it.
void StopProgram(pid_t process, std::chrono::milliseconds patience = std::chrono::seconds(5));
// Waits until the process has ended, up to `patience`: its wait status, or -1.
int WaitForProgram(pid_t process, std::chrono::milliseconds patience);

// Reaps this process's children as they end, for up to `patience`: those still
// running then.
std::vector<pid_t> ChildrenLeftRunning(std::chrono::milliseconds patience);
// The processes that run as user `uid`.
std::vector<pid_t> ProcessesOfUser(uid_t uid);

} // namespace test_support
