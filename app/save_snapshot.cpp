#include "app/save_snapshot.h"

#include "pci/query_devices.h"
#include "pci/saved_dump.h"
#include "pci/snapshot_block.h"
#include "platform/linux/file_replacement.h"
#include "platform/win/errors.h"

#include <errno.h>

#include <cstdio>
#include <cstring>

namespace {

void WriteFailure(const std::string& target, const std::string& reason) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", program_invocation_short_name,
                 target == "-" ? "to standard output" : ("'" + target + "'").c_str(), reason.c_str());
}

std::string SystemText(DWORD error) {
    char text[1024] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

int Write(const std::string& target, const std::string& text) {
    if (target == "-") {
        if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
        WriteFailure(target, std::strerror(errno));
        return 1;
    }
    if (const DWORD error = ReplaceFileContents(target, text); error != ERROR_SUCCESS) {
        WriteFailure(target, SystemText(error));
        return 1;
    }
    return 0;
}

} // namespace

int SaveSnapshot(const std::string& target) {
    PciDeviceRecord* devices = nullptr;
    DWORD count = 0;
    int status = 1;
    if (pci::AcquireDevices(devices, count).has_value()) {
        std::fprintf(stderr, "%s\n", pci::kNoPciData);
    } else {
        status = Write(target, pci::SavedDumpText(devices, count));
    }
    pci::FreeSnapshot(devices);
    pci::StopDevicesDriver();
    return status;
}
