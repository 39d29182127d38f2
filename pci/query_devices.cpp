#include "pci/query_devices.h"

#include "pci/driver_protocol.h"
#include "pci/driver_service.h"
#include "pci/snapshot_block.h"
#include "platform/win/window.h"

#include <cstdio>

namespace pci {
namespace {

HANDLE OpenDriverDevice() {
    return CreateFileA(kDeviceName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

bool RequestDevices(HANDLE device, LPVOID output, DWORD outputSize) {
    DWORD bytesReturned = 0;
    return DeviceIoControl(device, IOCTL_GET_PCI_DEVICES, nullptr, 0, output, outputSize, &bytesReturned,
                           nullptr) != FALSE;
}

// The count first, then the records into a block of exactly that many. A count
// whose records would not fit the 32-bit output length is refused before anything
// is allocated.
bool FetchSnapshot(HANDLE device, PciDeviceRecord*& devices, DWORD& count) {
    if (!RequestDevices(device, &count, sizeof count) || count == 0 || count > kMaxDevices) {
        return false;
    }
    devices = AllocateSnapshot(count);
    if (devices == nullptr) {
        return false;
    }
    return RequestDevices(device, devices, count * static_cast<DWORD>(sizeof(PciDeviceRecord)));
}

// A record the list refuses gets no entry; the others keep theirs.
void ListDevices(HWND deviceList, const PciDeviceRecord* devices, DWORD count) {
    for (DWORD i = 0; i < count; ++i) {
        const PciDeviceRecord& record = devices[i];
        char text[40];
        std::snprintf(text, sizeof text, "(%d) %d/%d", static_cast<int>(record.busNumber),
                      static_cast<int>(DeviceNumber(record.slotNumber)),
                      static_cast<int>(FunctionNumber(record.slotNumber)));
        const LRESULT position = SendMessageA(deviceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (position != CB_ERR && position != CB_ERRSPACE) {
            SendMessageA(deviceList, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(i));
        }
    }
}

} // namespace

bool QueryDevices(HWND deviceList, PciDeviceRecord*& devices, DWORD& count, DWORD current) {
    HANDLE device = OpenDriverDevice();
    if (device == INVALID_HANDLE_VALUE) {
        if (!InstallAndStartDriver()) {
            return false;
        }
        device = OpenDriverDevice();
        if (device == INVALID_HANDLE_VALUE) {
            return false;
        }
    }
    const bool fetched = FetchSnapshot(device, devices, count);
    CloseHandle(device);
    if (!fetched) {
        return false;
    }
    ListDevices(deviceList, devices, count);
    SendMessageA(deviceList, CB_SETCURSEL, current, 0);
    return true;
}

} // namespace pci
