// The driver host's operations, one for each command of its command line
// (host_main.cpp). Each returns the Windows error code that the host reports.
#pragma once

#include <sys/types.h>

#include "host/host_options.h"
#include "platform/win/types.h"

// Checks the service's registration and driver file, loads the driver in a serving
// process of its own and returns once it serves (or failed to start).
DWORD StartOperation(const HostOptions& options, uid_t caller);
// Writes a new registration, or one in place of the registered one.
DWORD RegisterOperation(const HostOptions& options);
DWORD ChangeOperation(const HostOptions& options);
// Asks the host that serves the service to stop.
DWORD StopOperation(const HostOptions& options);
