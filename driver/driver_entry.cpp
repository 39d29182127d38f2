// BUSLENS.sys: creates device "BusLens", which answers IOCTL_GET_PCI_DEVICES with
// the configuration space of every PCI function in sysfs. Each open handle takes
// its own snapshot at its first request, so that the count and the records asked
// for on one handle always agree.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "driver/driver_codes.h"
#include "driver/sysfs_snapshot.h"
#include "platform/driver_api/pci_devices_request.h"
#include "platform/driver_api/driver_interface.h"

namespace {

struct DriverSettings {
    std::string sysfsRoot;  // holds devices/DDDD:BB:DD.F/config
};

struct HandleSnapshot {
    bool taken = false;
    std::vector<PciDeviceRecord> records;
};

constexpr std::uint32_t kCountSize = 4;

void PutCount(std::uint32_t count, void* output) {
    auto* bytes = static_cast<std::uint8_t*>(output);
    for (std::uint32_t i = 0; i < kCountSize; ++i) bytes[i] = static_cast<std::uint8_t>(count >> (8 * i));
}

BusLensStatus OpenHandle(void* /*deviceContext*/, void** handleContext) {
    *handleContext = new (std::nothrow) HandleSnapshot;
    return *handleContext != nullptr ? kStatusSuccess : kStatusNotEnoughMemory;
}

void CloseHandle(void* /*deviceContext*/, void* handleContext) { delete static_cast<HandleSnapshot*>(handleContext); }

// An output of 4 bytes receives the count; a larger one as many whole records as fit.
BusLensStatus Control(void* deviceContext, void* handleContext, std::uint32_t controlCode, const void* /*input*/,
                      std::uint32_t /*inputSize*/, void* output, std::uint32_t outputSize,
                      std::uint32_t* bytesReturned) {
    *bytesReturned = 0;
    if (controlCode != IOCTL_GET_PCI_DEVICES) return kStatusInvalidFunction;
    if (outputSize < kCountSize) return kStatusInsufficientBuffer;
    HandleSnapshot& snapshot = *static_cast<HandleSnapshot*>(handleContext);
    if (!snapshot.taken) {
        try {
            const auto& settings = *static_cast<const DriverSettings*>(deviceContext);
            if (const auto status = TakeSysfsSnapshot(settings.sysfsRoot, snapshot.records); status != kStatusSuccess) {
                return status;
            }
        } catch (const std::bad_alloc&) {
            return kStatusNotEnoughMemory;
        }
        snapshot.taken = true;
    }
    if (outputSize == kCountSize) {
        PutCount(static_cast<std::uint32_t>(snapshot.records.size()), output);
        *bytesReturned = kCountSize;
        return kStatusSuccess;
    }
    const std::size_t fitting = std::min<std::size_t>(snapshot.records.size(), outputSize / kPciRecordSize);
    std::memcpy(output, snapshot.records.data(), fitting * kPciRecordSize);
    *bytesReturned = static_cast<std::uint32_t>(fitting * kPciRecordSize);
    return kStatusSuccess;
}

constexpr BusLensDeviceRoutines kDeviceRoutines = {&OpenHandle, &CloseHandle, &Control};

void Unload(void* driverContext) { delete static_cast<DriverSettings*>(driverContext); }

} // namespace

extern "C" __attribute__((visibility("default"))) BusLensStatus BusLensDriverEntry(const BusLensDriverHost* host,
                                                                                  BusLensDriverObject* driver) {
    const char* root = std::getenv("BUSLENS_SYSFS_PATH");
    auto* settings = new (std::nothrow) DriverSettings;
    if (settings == nullptr) return kStatusNotEnoughMemory;
    try {
        settings->sysfsRoot = root != nullptr && *root != '\0' ? root : "/sys/bus/pci";
    } catch (const std::bad_alloc&) {
        delete settings;
        return kStatusNotEnoughMemory;
    }
    const BusLensStatus status = host->createDevice(host->hostContext, "BusLens", &kDeviceRoutines, settings);
    if (status != kStatusSuccess) {
        delete settings;
        return status;
    }
    driver->unload = &Unload;
    driver->driverContext = settings;
    return kStatusSuccess;
}
