#include "driver/descriptor_snapshot.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "driver/config_read.h"
#include "driver/driver_codes.h"

namespace {

// What a record carries of each function.
constexpr std::size_t kRecordSpace = sizeof(PciDeviceRecord::configSpace);

// The snapshot being taken; files come on several threads at once, and nothing
// thrown goes back through the host.
struct Taking {
    HeldFunctions& held;
    std::mutex mutex;
    bool outOfMemory = false;
};

// Reads a batch of files on the thread that received them, then adds what they
// hold to the snapshot at once.
void TakeConfigFiles(void* context, const BusLensConfigFile* files, std::uint32_t count) {
    struct Read {
        PciFunctionAddress address;
        std::size_t filled;
        std::uint8_t space[kRecordSpace];
    };
    std::vector<Read> read;
    try {
        read.resize(count);
    } catch (const std::bad_alloc&) {
        read.clear();
    }
    auto& taking = *static_cast<Taking*>(context);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i < read.size()) {
            Read& one = read[i];
            one.filled = ParsePciFunctionName(files[i].function, one.address) == FunctionName::kFunction
                             ? ReadConfigBytes(files[i].descriptor, one.space, sizeof one.space)
                             : 0;
        }
        close(files[i].descriptor);
    }
    const std::lock_guard lock(taking.mutex);
    if (read.size() < count) taking.outOfMemory = true;
    HeldFunctions& held = taking.held;
    try {
        for (const Read& one : read) {
            if (one.filled == 0) continue;
            held.functions.push_back({held.bytes.size(), one.address.BusNumber(), static_cast<std::uint16_t>(one.filled),
                                      static_cast<std::uint8_t>(one.address.SlotNumber())});
            held.bytes.append(one.space, one.filled);
        }
    } catch (const std::bad_alloc&) {
        taking.outOfMemory = true;
    }
}

} // namespace

std::uint32_t TakeDescriptorSnapshot(const BusLensDriverHost& host, HeldFunctions& held) {
    held = {};
    Taking taking{held, {}};
    if (const std::uint32_t status = host.openConfigFiles(host.hostContext, &TakeConfigFiles, &taking);
        status != kStatusSuccess) {
        return status;
    }
    if (taking.outOfMemory) return kStatusNotEnoughMemory;
    const auto ordered = [](const HeldFunction& a, const HeldFunction& b) {
        return a.Address().SortKey() < b.Address().SortKey();
    };
    if (!std::is_sorted(held.functions.begin(), held.functions.end(), ordered)) {
        std::stable_sort(held.functions.begin(), held.functions.end(), ordered);
    }
    return kStatusSuccess;
}

std::uint32_t ReadDescriptorConfig(const BusLensDriverHost& host, const PciFunctionAddress& address,
                                   ConfigSpace& space, std::size_t& held) {
    held = 0;
    int descriptor = -1;
    const std::uint32_t status = host.openConfigFile(host.hostContext, PciFunctionText(address).c_str(), &descriptor);
    if (status == kStatusFileNotFound || status == kStatusPathNotFound) return kStatusDeviceGone;
    if (status != kStatusSuccess) return status;
    held = ReadConfigBytes(descriptor, space.data(), space.size());
    close(descriptor);
    return held > 0 ? kStatusSuccess : kStatusDeviceGone;
}
