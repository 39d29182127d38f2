// Test-only controls of the snapshot block: memory cannot be made to run out on
// demand, so a test can make the next allocation fail as a short memory would.
#pragma once

namespace pci::test_seams {

// The next AllocateSnapshot returns null without allocating.
void FailNextSnapshotAllocation();
// Whether that failure is still waiting for an allocation to meet it.
bool SnapshotAllocationFailurePending();
// Blocks allocated and not yet freed.
int SnapshotBlocksInUse();

} // namespace pci::test_seams
