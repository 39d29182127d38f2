// The serving process of a started service: its driver runs here, and its devices
// and control are served over the sockets of the run directory (run_directory.h,
// host_protocol.h) to the calling user and root alone.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/win/types.h"

struct ServiceHostSettings {
    std::string serviceKey;
    std::string runDirectory;
    int driverFile;  // the checked driver file, open
    int lockFile;    // holds the service's lock; released before the host answers a stop
    uid_t caller;
};

// Starts the driver and listens at the service's sockets; `reportStart` is told the
// start's result. On success serves until the service is stopped, its lifeline
// closes, or no lifeline attaches within a few seconds. Everything is removed again
// before it returns.
void RunServiceHost(const ServiceHostSettings& settings, void (*reportStart)(DWORD code, void* context),
                    void* context);
