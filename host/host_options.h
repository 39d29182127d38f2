// The driver host's command line (see host_main.cpp) and whom it acts for.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    std::string operation;
    std::optional<std::string> runDirectory;    // --run-dir
    std::optional<std::string> stateDirectory;  // --state-dir
    std::optional<std::string> sysfsTree;       // --sysfs
    std::vector<std::string> operands;
};

// False for an unknown option, an option without its value or no operation. After
// "--" every argument is an operand.
bool ParseHostOptions(int argc, char** argv, HostOptions& options);

// The user the host acts for: the one who authenticated when pkexec started it
// ($PKEXEC_UID, only believed when the host runs as root), else its real user.
uid_t CallingUser();
