#include "driver/snapshot_sources.h"

#include "driver/dump_snapshot.h"
#include "driver/sysfs_snapshot.h"

namespace {

constexpr SnapshotSource kSources[] = {
    {kSysfsSourceName, &TakeSysfsSnapshot, false},
    {kDumpSourceName, &TakeDumpSnapshot, true},
};

} // namespace

const SnapshotSource* FindSnapshotSource(const std::string& name) {
    for (const SnapshotSource& source : kSources) {
        if (name == source.name) return &source;
    }
    return nullptr;
}
