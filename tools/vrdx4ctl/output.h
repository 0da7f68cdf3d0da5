#pragma once

#include <string>
#include <vector>

namespace vrdx4ctl {

// Rows under a header, each column as wide as its widest cell.
std::string Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);

// "name  value" lines, the values aligned.
std::string Fields(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace vrdx4ctl
