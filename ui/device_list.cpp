#include "ui/device_list.h"

#include "platform/win/window.h"

#include <cstdio>

namespace ui {

void ListDevices(HWND deviceList, const PciDeviceRecord* devices, DWORD count, DWORD current) {
    SendMessageA(deviceList, CB_INITSTORAGE, count, 0);
    for (DWORD i = 0; i < count; ++i) {
        const PciDeviceRecord& record = devices[i];
        char text[40];
        std::snprintf(text, sizeof text, "(%u) %u/%u", record.busNumber, DeviceNumber(record.slotNumber),
                      FunctionNumber(record.slotNumber));
        const LRESULT position = SendMessageA(deviceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (position != CB_ERR && position != CB_ERRSPACE) {
            SendMessageA(deviceList, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(i));
        }
    }
    SendMessageA(deviceList, CB_SETCURSEL, current, 0);
}

bool ListsTheSameFunctions(const PciDeviceRecord* before, DWORD beforeCount, const PciDeviceRecord* after,
                           DWORD afterCount) {
    if (beforeCount != afterCount) return false;
    for (DWORD i = 0; i < afterCount; ++i) {
        if (before[i].busNumber != after[i].busNumber || before[i].slotNumber != after[i].slotNumber) return false;
    }
    return true;
}

} // namespace ui
