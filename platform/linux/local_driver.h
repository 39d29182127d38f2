// A driver run in this process without a service: nothing is registered or
// started in the service manager and no privilege is asked for, so it is only for
// drivers that need none (BUSLENS.sys showing a saved dump). Its devices are
// reached by CreateFileA like those of a service's driver.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/types.h"

// The settings a driver reads from its process's environment when it starts.
using DriverSettings = std::vector<std::pair<std::string, std::string>>;

// Loads the driver file at `path` and runs its entry point with `settings` in the
// environment; afterwards the environment is as it was. Codes as
// driver_host::StartDriver gives them; ERROR_SERVICE_ALREADY_RUNNING when a local
// driver runs already.
DWORD StartLocalDriver(const std::string& path, const DriverSettings& settings);
// Stops it as a service's driver is stopped; ERROR_SERVICE_NOT_ACTIVE when none runs.
DWORD StopLocalDriver();
