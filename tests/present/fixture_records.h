// Configuration spaces that the presentation tests show, written as the bytes that
// `lspci -x` prints from offset 0; bytes not given read `fill`.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pci/pci_device_record.h"

PciDeviceRecord RecordFromHex(std::string_view bytes, std::uint8_t fill = 0);

// 8086:1237 host bridge: command 6, status 0x0280, revision 2, class 06/00,
// latency 32, header type 0, everything else zero.
PciDeviceRecord HostBridgeRecord();
// Command 7, status 0x0400; I/O, prefetchable, below-1MB and 64-bit registers, the
// zero upper half after the 64-bit one, one of memory type 11b; ROM enabled;
// cache line 8, latency 32, interrupt line 11 on pin A.
PciDeviceRecord AssortedRecord();
// A PCI-to-PCI bridge (header type 1), whose bus numbers, windows and bridge
// control fill the type-0 fields from 0x18 on; its own ROM address is at 0x38.
PciDeviceRecord BridgeRecord();
// Status 0x0600, a prefetchable 64-bit register at 0 with a zero upper half, a
// disabled ROM and interrupt pin 5.
PciDeviceRecord PinFiveRecord();
PciDeviceRecord AllOnesRecord();
PciDeviceRecord AllZeroRecord();

// Every record above, in the order given.
std::vector<PciDeviceRecord> AllFixtureRecords();
