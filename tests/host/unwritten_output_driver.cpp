// A driver whose device says it returned the whole output of every request: with
// kFillCode it fills the output with kFillByte, with any other code it writes none
// of it.
#include <cstring>

#include "platform/driver_api/driver_interface.h"
#include "tests/host/unwritten_output_driver.h"

namespace {

BusLensStatus Open(void* /*deviceContext*/, void** /*handleContext*/) { return 0; }

void Close(void* /*deviceContext*/, void* /*handleContext*/) {}

BusLensStatus Control(void* /*deviceContext*/, void* /*handleContext*/, uint32_t controlCode, const void* /*input*/,
                      uint32_t /*inputSize*/, void* output, uint32_t outputSize, uint32_t* bytesReturned) {
    if (controlCode == kFillCode) std::memset(output, kFillByte, outputSize);
    *bytesReturned = outputSize;
    return 0;
}

constexpr BusLensDeviceRoutines kRoutines = {&Open, &Close, &Control};

} // namespace

extern "C" __attribute__((visibility("default"))) BusLensStatus BusLensDriverEntry(const BusLensDriverHost* host,
                                                                                  BusLensDriverObject* /*driver*/) {
    return host->createDevice(host->hostContext, "BusLens", &kRoutines, nullptr);
}
