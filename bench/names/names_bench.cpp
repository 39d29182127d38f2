// The name lookups on the full built-in tables, at their longest walks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "names/class_names.h"
#include "names/device_names.h"
#include "names/pci_id_tables.h"

namespace {

template <typename Row>
double RowsBefore(const Row* table) {
    std::size_t count = 0;
    while (table[count].vendorId != kTableEnd) ++count;
    return static_cast<double>(count);
}

void ReportRowCounts(benchmark::State& state) {
    state.counters["vendorRows"] = RowsBefore(VendorTable);
    state.counters["deviceRows"] = RowsBefore(DeviceTable);
}

void LookupNames(benchmark::State& state, std::uint16_t vendorId, std::uint16_t deviceId) {
    char vendorText[kNameTextSize];
    char deviceText[kNameTextSize];
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupDeviceNames(vendorId, deviceId, vendorText, deviceText));
        benchmark::ClobberMemory();
    }
    ReportRowCounts(state);
}

// A vendor without a row: the whole vendor table is walked.
void BM_LookupDeviceNames_AbsentVendor(benchmark::State& state) { LookupNames(state, 0x0001, 0x0000); }

// The vendor of the last device group, with a device it does not have: both tables
// are walked almost to their ends.
void BM_LookupDeviceNames_AbsentDevice(benchmark::State& state) {
    const DeviceEntry* last = DeviceTable;
    while (last[1].vendorId != kTableEnd) ++last;
    const std::uint16_t vendorId = last->vendorId;
    std::uint16_t absent = 0;
    char vendorText[kNameTextSize];
    char deviceText[kNameTextSize];
    while (LookupDeviceNames(vendorId, absent, vendorText, deviceText) && std::strcmp(deviceText, "?") != 0) {
        ++absent;
    }
    LookupNames(state, vendorId, absent);
}

void BM_LookupClassNames(benchmark::State& state) {
    std::uint8_t baseClass = 0;
    for (auto _ : state) {
        const char* baseClassText;
        const char* subclassText;
        LookupClassNames(baseClass, 0x80, baseClassText, subclassText);
        benchmark::DoNotOptimize(baseClassText);
        benchmark::DoNotOptimize(subclassText);
        baseClass = static_cast<std::uint8_t>((baseClass + 1) % 0x12);  // every row and "Unknown"
    }
}

}  // namespace

BENCHMARK(BM_LookupDeviceNames_AbsentVendor);
BENCHMARK(BM_LookupDeviceNames_AbsentDevice);
BENCHMARK(BM_LookupClassNames);
BENCHMARK_MAIN();
