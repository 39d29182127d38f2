// Runs the driver host (host/host_main.cpp), which stands beside the running
// program, for one privileged operation: directly when this process is root, else
// through pkexec. Returns the Windows error code the host reports, as soon as it has
// reported: its process is waited for in the background while it ends.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

// ERROR_ACCESS_DENIED when pkexec is missing, the user dismissed its prompt or is
// not authorised; ERROR_GEN_FAILURE when the host reports no code.
DWORD RunDriverHost(const std::vector<std::string>& arguments);

// The first arguments of host operation `operation` (its operands follow a "--") on the database in
// `stateDirectory`: the operation, and the directories it works in where they are
// not the default ones, as absolute paths. A start also hands on this process's
// run directory and sysfs tree ($BUSLENS_RUN_DIR, $BUSLENS_SYSFS_PATH).
std::vector<std::string> HostArguments(const char* operation, const std::string& stateDirectory);
