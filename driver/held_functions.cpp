#include "driver/held_functions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

void HeldFunctions::CopyRecord(std::size_t index, PciDeviceRecord& record) const {
    const HeldFunction& function = functions[index];
    record.busNumber = function.busNumber;
    record.slotNumber = function.slotNumber;
    const std::size_t copied = std::min<std::size_t>(function.size, sizeof record.configSpace);
    std::memcpy(record.configSpace, BytesOf(function), copied);
    std::memset(record.configSpace + copied, 0, sizeof record.configSpace - copied);
}

void HeldFunctions::MoveRecordsTo(std::uint8_t* output) {
    constexpr std::size_t kFunctionsAPass = 4096;  // a megabyte of 256-byte functions
    // The functions by the place of their bytes, the last first.
    std::vector<std::uint32_t> order(functions.size());
    std::iota(order.rbegin(), order.rend(), 0u);
    const auto later = [this](std::uint32_t a, std::uint32_t b) { return functions[a].offset > functions[b].offset; };
    if (!std::is_sorted(order.begin(), order.end(), later)) std::sort(order.begin(), order.end(), later);
    PciDeviceRecord record;
    for (std::size_t done = 0; done < order.size(); ++done) {
        const std::uint32_t index = order[done];
        CopyRecord(index, record);
        std::memcpy(output + std::size_t{index} * kPciRecordSize, &record, kPciRecordSize);
        if ((done + 1) % kFunctionsAPass == 0) bytes.ReleaseFrom(functions[index].offset);
    }
    *this = {};
}

const HeldFunction* HeldFunctions::Find(const PciFunctionAddress& address) const {
    const std::uint64_t key = address.SortKey();
    const auto found = std::lower_bound(functions.begin(), functions.end(), key, [](const HeldFunction& function, std::uint64_t k) {
        return function.Address().SortKey() < k;
    });
    return found != functions.end() && found->Address().SortKey() == key ? &*found : nullptr;
}
