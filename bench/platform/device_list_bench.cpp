// Filling the device list of the live form 102 with one entry per function, as the
// acquisition does: CB_ADDSTRING and CB_SETITEMDATA for each, then CB_SETCURSEL 0,
// until the window has handled everything that the filling left for it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "form/control_ids.h"
#include "platform/qt/platform_notices.h"
#include "platform/qt/qt_application.h"
#include "platform/win/window.h"
#include "tests/present/form_harness.h"

namespace {

HWND deviceList = nullptr;

void BM_FillDeviceList(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        for (unsigned i = 0; i < count; ++i) {
            char text[40];
            std::snprintf(text, sizeof text, "(%u) %u/%u", i >> 8, (i >> 3) & 31, i & 7);
            const LRESULT position = SendMessageA(deviceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendMessageA(deviceList, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(i));
        }
        SendMessageA(deviceList, CB_SETCURSEL, 0, 0);
        QApplication::processEvents();
        state.PauseTiming();
        SendMessageA(deviceList, CB_RESETCONTENT, 0, 0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_FillDeviceList)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::qt::SilencePlatformNotices();
    QApplication application(argc, argv);
    platform::qt::ConfigureApplication();
    const bool ran = OnLiveForm([](HWND dialog) {
        deviceList = GetDlgItem(dialog, IDC_DEVICE_LIST);
        benchmark::RunSpecifiedBenchmarks();
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}
