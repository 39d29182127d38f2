#include "pci/snapshot_block.h"

#include "pci/test_seams.h"

#include <cstdlib>

namespace pci {
namespace {
bool failNextAllocation = false;
int blocksInUse = 0;
} // namespace

PciDeviceRecord* AllocateSnapshot(DWORD count) {
    if (failNextAllocation) {
        failNextAllocation = false;
        return nullptr;
    }
    auto* devices = static_cast<PciDeviceRecord*>(std::calloc(count, sizeof(PciDeviceRecord)));
    if (devices != nullptr) {
        ++blocksInUse;
    }
    return devices;
}

void FreeSnapshot(PciDeviceRecord* devices) {
    if (devices != nullptr) {
        --blocksInUse;
        std::free(devices);
    }
}

namespace test_seams {
void FailNextSnapshotAllocation() { failNextAllocation = true; }
bool SnapshotAllocationFailurePending() { return failNextAllocation; }
int SnapshotBlocksInUse() { return blocksInUse; }
} // namespace test_seams

} // namespace pci
