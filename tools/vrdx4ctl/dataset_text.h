#pragma once

// A data set for people: its single items as fields, its arrays as tables.
#include <string>

#include "dataset_file.h"

namespace vrdx4ctl::dataset {

std::string DataSetText(SetKind kind, const DataSet& set);

}  // namespace vrdx4ctl::dataset
