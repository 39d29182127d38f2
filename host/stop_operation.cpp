// stop [--run-dir DIR] [--] SERVICE
#include <cstdlib>

#include "host/host_operations.h"
#include "platform/system/host_services.h"
#include "platform/system/service_database.h"
#include "platform/win/errors.h"

// The run directory travels in the environment because StopService is given only the key. Options
// that a stop has no use for are refused rather than ignored.
DWORD StopOperation(const HostOptions& options) {
    if (options.operands.size() != 1 || options.stateDirectory || options.sysfsTree) return ERROR_INVALID_PARAMETER;
    if (!IsValidServiceName(options.operands[0])) return ERROR_INVALID_NAME;
    if (options.runDirectory) setenv("BUSLENS_RUN_DIR", options.runDirectory->c_str(), 1);
    return host_services::StopService(ServiceKey(options.operands[0]));
}
