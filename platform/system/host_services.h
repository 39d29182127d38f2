// Kernel-driver services run by a driver host (host/host_main.cpp). This process
// keeps a connection to the control socket of each host it started, from the start
// to the stop: when the process ends, so does the host. Every operation returns a
// Windows error code, 0 for success.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace host_services {

// Starts the host for the service registered in `stateDirectory` and attaches to it.
// ERROR_SERVICE_ALREADY_RUNNING when a host serves it already.
DWORD StartService(const std::string& stateDirectory, const std::string& serviceKey);
// Asks the service's host to stop, whoever started it; ERROR_SERVICE_NOT_ACTIVE
// when no host serves it.
DWORD StopService(const std::string& serviceKey);
// Whether this process started the service's host and has not stopped it.
bool IsAttached(const std::string& serviceKey);

} // namespace host_services
