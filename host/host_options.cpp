/*
 * Sorts the command line into a HostOptions and finds the user on whose behalf the host runs.
 * Parsing does not judge the operation or the number of operands; the code that uses the result
 * does.
 */
#include "host/host_options.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

bool ParseHostOptions(int argc, char** argv, HostOptions& options) {
    if (argc < 2) return false;
    options.operation = argv[1];
    bool operandsOnly = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (operandsOnly || argument == "--") {
            // The first "--" only sets the flag and is dropped; a second one is already an
            // operand.
            if (std::exchange(operandsOnly, true)) options.operands.emplace_back(argument);
            continue;
        }
        std::optional<std::string>* value = argument == "--run-dir"     ? &options.runDirectory
                                            : argument == "--state-dir" ? &options.stateDirectory
                                            : argument == "--sysfs"     ? &options.sysfsTree
                                                                        : nullptr;
        if (value == nullptr) {
            if (argument.starts_with("--")) return false;
            options.operands.emplace_back(argument);
        } else {
            // A repeated option is refused too. The value is taken as it stands, even when it
            // begins with "--".
            if (i + 1 == argc || value->has_value()) return false;
            *value = argv[++i];
        }
    }
    return true;
}

// Has to be called before main clears the environment, or the variable is gone.
uid_t CallingUser() {
    const char* authenticated = std::getenv("PKEXEC_UID");
    uid_t user = 0;
    if (geteuid() != 0 || authenticated == nullptr) return getuid();
    const char* end = authenticated + std::strlen(authenticated);
    const auto [last, error] = std::from_chars(authenticated, end, user);
    // A malformed one names nobody but root.
    return error == std::errc() && last == end && *authenticated != '\0' ? user : 0;
}
