#include "driver/descriptor_snapshot.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "driver/config_read.h"
#include "driver/driver_codes.h"

namespace {

// What a record carries of each function.
constexpr std::size_t kRecordSpace = sizeof(PciDeviceRecord::configSpace);

// The snapshot being taken; files come on several threads at once, and nothing
// thrown goes back through the host. The functions' bookkeeping grows in pages of
// its own too: what the threads allocated would stay with their allocator arenas.
struct Taking {
    HeldFunctions& held;
    PageBuffer functions;  // of HeldFunction
    std::mutex mutex;
    bool outOfMemory = false;
};

// Reads files on the thread that received them, a few dozen at a time, and adds
// what they hold to the snapshot at once.
void TakeConfigFiles(void* context, const BusLensConfigFile* files, std::uint32_t count) {
    auto& taking = *static_cast<Taking*>(context);
    struct Read {
        PciFunctionAddress address;
        std::size_t filled;
        std::uint8_t space[kRecordSpace];
    };
    constexpr std::uint32_t kAtATime = 64;
    for (std::uint32_t first = 0; first < count; first += kAtATime) {
        Read read[kAtATime];
        const std::uint32_t taken = std::min(count - first, kAtATime);
        for (std::uint32_t i = 0; i < taken; ++i) {
            const BusLensConfigFile& file = files[first + i];
            read[i].filled = ParsePciFunctionName(file.function, read[i].address) == FunctionName::kFunction
                                 ? ReadConfigBytes(file.descriptor, read[i].space, sizeof read[i].space)
                                 : 0;
            close(file.descriptor);
        }
        const std::lock_guard lock(taking.mutex);
        HeldFunctions& held = taking.held;
        try {
            for (std::uint32_t i = 0; i < taken; ++i) {
                if (read[i].filled == 0) continue;
                const HeldFunction function{held.bytes.size(), read[i].address.BusNumber(),
                                            static_cast<std::uint16_t>(read[i].filled),
                                            static_cast<std::uint8_t>(read[i].address.SlotNumber())};
                taking.functions.append(reinterpret_cast<const std::uint8_t*>(&function), sizeof function);
                held.bytes.append(read[i].space, read[i].filled);
            }
        } catch (const std::bad_alloc&) {
            taking.outOfMemory = true;
        }
    }
}

} // namespace

std::uint32_t TakeDescriptorSnapshot(const BusLensDriverHost& host, HeldFunctions& held) {
    held = {};
    Taking taking{held, {}, {}};
    if (const std::uint32_t status = host.openConfigFiles(host.hostContext, &TakeConfigFiles, &taking);
        status != kStatusSuccess) {
        return status;
    }
    if (taking.outOfMemory) return kStatusNotEnoughMemory;
    held.functions.resize(taking.functions.size() / sizeof(HeldFunction));
    if (!held.functions.empty()) std::memcpy(held.functions.data(), taking.functions.data(), taking.functions.size());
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
