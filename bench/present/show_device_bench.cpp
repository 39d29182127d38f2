// One selection on the live form 102: ShowDevice with the full ID tables, for the
// vendor at the end of VendorTable, whose lookup walks every vendor row.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "names/pci_id_tables.h"
#include "platform/qt/platform_notices.h"
#include "platform/qt/qt_application.h"
#include "platform/win/gdi.h"
#include "present/show_device.h"
#include "tests/present/fixture_records.h"
#include "tests/present/form_harness.h"

namespace {

HWND liveForm = nullptr;
HFONT dumpFont = nullptr;

PciDeviceRecord LastVendorRecord() {
    std::size_t end = 0;
    while (VendorTable[end].vendorId != kTableEnd) ++end;
    const std::uint16_t vendorId = end > 0 ? VendorTable[end - 1].vendorId : 0;
    std::uint16_t deviceId = 0;
    for (const DeviceEntry* row = DeviceTable; row->vendorId != kTableEnd; ++row) {
        if (row->vendorId == vendorId) deviceId = row->deviceId;
    }
    PciDeviceRecord record = AssortedRecord();
    record.configSpace[0] = static_cast<std::uint8_t>(vendorId);
    record.configSpace[1] = static_cast<std::uint8_t>(vendorId >> 8);
    record.configSpace[2] = static_cast<std::uint8_t>(deviceId);
    record.configSpace[3] = static_cast<std::uint8_t>(deviceId >> 8);
    return record;
}

void BM_ShowDevice(benchmark::State& state) {
    const PciDeviceRecord record = LastVendorRecord();
    for (auto _ : state) {
        present::ShowDevice(liveForm, record, dumpFont);
        state.PauseTiming();
        QApplication::processEvents();  // the repaints the selection asks for
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowDevice)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::qt::SilencePlatformNotices();
    QApplication application(argc, argv);
    platform::qt::ConfigureApplication();
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    dumpFont = CreateFontIndirectA(&description);
    const bool ran = OnLiveForm([](HWND dialog) {
        liveForm = dialog;
        benchmark::RunSpecifiedBenchmarks();
    });
    DeleteObject(dumpFont);
    benchmark::Shutdown();
    return ran ? 0 : 1;
}
