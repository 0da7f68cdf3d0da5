#pragma once

// Reading and writing a data set in the unit, item by item, with the per-set device commands (so
// that reading changes nothing in the unit, not even its data set selection).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dataset_file.h"

namespace vrdx4ctl::dataset {

// Told the name of each item before it is read or written: "reading user gamma (11/12)".
using ItemProgress = std::function<void(const std::string&)>;

UnitIdentity ReadIdentity(int32_t handle);
// Throws a CommandError naming the item whose read failed.
DataSet ReadDataSet(int32_t handle, SetKind kind, const ItemProgress& progress);
// A copy of set with item `index` (in the order of the reads and writes) as the unit holds it.
DataSet ReadItem(int32_t handle, SetKind kind, const DataSet& set, size_t index);
// How many items a set has: the steps of one read or one write.
size_t ItemCount(SetKind kind);
// Writes every item in order, counting them in written; a failure throws, naming the item. The
// run stops only between items (run_end.h). The factory items but the two indexes need sensor mode 1.
void WriteDataSet(int32_t handle, SetKind kind, const DataSet& set, const ItemProgress& progress, size_t& written);
// "user description, user correction day": the names of the items first to last (exclusive).
std::string ItemNames(SetKind kind, size_t first, size_t last);

// The unit's identity, the time, and both data sets: what a backup holds.
DatasetFile ReadBackup(int32_t handle, const ItemProgress& progress);

// The current time, UTC, as ISO 8601: "2024-05-01T12:00:00Z".
std::string UtcNow();

}  // namespace vrdx4ctl::dataset
