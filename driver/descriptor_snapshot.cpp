#include "driver/descriptor_snapshot.h"

#include <unistd.h>

#include <algorithm>

#include "driver/config_read.h"
#include "driver/driver_codes.h"

namespace {

// What a record carries of each function.
constexpr std::size_t kRecordSpace = sizeof(PciDeviceRecord::configSpace);

void TakeConfigFile(void* context, const char* function, int descriptor) {
    auto& held = *static_cast<HeldFunctions*>(context);
    PciFunctionAddress address{};
    std::uint8_t space[kRecordSpace];
    const std::size_t filled = ParsePciFunctionName(function, address) == FunctionName::kFunction
                                   ? ReadConfigBytes(descriptor, space, sizeof space)
                                   : 0;
    close(descriptor);
    if (filled == 0) return;
    held.functions.push_back({held.bytes.size(), address.BusNumber(), static_cast<std::uint16_t>(filled),
                              static_cast<std::uint8_t>(address.SlotNumber())});
    held.bytes.append(space, filled);
}

} // namespace

std::uint32_t TakeDescriptorSnapshot(const BusLensDriverHost& host, HeldFunctions& held) {
    held = {};
    if (const std::uint32_t status = host.openConfigFiles(host.hostContext, &TakeConfigFile, &held);
        status != kStatusSuccess) {
        return status;
    }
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
