// buslens-driver-host: runs kernel-driver services for the viewer as root, started
// by the viewer's service manager (directly when the viewer is root, else through
// pkexec). Its command line:
//
//   buslens-driver-host start    [--run-dir DIR] [--state-dir DIR] [--sysfs DIR] [--] SERVICE
//   buslens-driver-host register [--state-dir DIR] [--] SERVICE DISPLAY-NAME TYPE START ERROR-CONTROL PATH
//   buslens-driver-host change   [--state-dir DIR] [--] SERVICE DISPLAY-NAME TYPE START ERROR-CONTROL PATH
//   buslens-driver-host stop     [--run-dir DIR] [--] SERVICE
//
// After "--", every argument is an operand, also one that begins with "--".
// DIR and PATH are absolute. --run-dir defaults to /run/buslens, --state-dir to
// /var/lib/buslens; --sysfs names the configuration tree the driver reads instead of
// /sys/bus/pci. Any of them other than the default must belong to root and be
// writable by nobody else. TYPE, START and ERROR-CONTROL are the service's settings
// in decimal; PATH is the driver file as registered.
//
// The host writes the Windows error code of the operation, in decimal and with a
// line end, on its standard output, and exits with 0 when it is 0 (for stop, also
// when no host serves the service), else 1. A started service goes on in the
// background (host/service_host.h) until it is stopped or its viewer goes.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/host_operations.h"
#include "host/host_options.h"
#include "platform/win/errors.h"

namespace {

DWORD Run(const HostOptions& options, uid_t caller) {
    if (options.operation == "start") return StartOperation(options, caller);
    if (options.operation == "register") return RegisterOperation(options);
    if (options.operation == "change") return ChangeOperation(options);
    if (options.operation == "stop") return StopOperation(options);
    return ERROR_INVALID_PARAMETER;
}

} // namespace

int main(int argc, char** argv) {
    // Nothing of the starter reaches the host: no descriptor beyond the three
    // streams, and no environment but what the host sets itself.
    close_range(3, ~0u, 0);
    const uid_t caller = CallingUser();
    clearenv();
    umask(022);
    signal(SIGPIPE, SIG_IGN);
    HostOptions options;
    const DWORD code = ParseHostOptions(argc, argv, options) ? Run(options, caller) : ERROR_INVALID_PARAMETER;
    std::printf("%u\n", static_cast<unsigned>(code));
    const bool succeeded = code == ERROR_SUCCESS || (options.operation == "stop" && code == ERROR_SERVICE_NOT_ACTIVE);
    return succeeded ? 0 : 1;
}
