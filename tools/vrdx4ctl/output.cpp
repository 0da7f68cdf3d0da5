/*
 * Builds aligned plain text by measuring first and padding second; both functions return the
 * finished string and print nothing.
 */
#include "output.h"

#include <algorithm>

#include <fmt/format.h>

namespace vrdx4ctl {

std::string Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths(header.size());
    for (size_t column = 0; column < header.size(); ++column) widths[column] = header[column].size();
    for (const auto& row : rows) {
        for (size_t column = 0; column < row.size() && column < widths.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    std::string text;
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t column = 0; column < cells.size(); ++column) {
            // The last cell goes out unpadded, so it adds no trailing spaces. With the header Id,
            // Name and the row 7, Lab, the first width is 2, and the row becomes 7, one space of
            // padding, the two-space gap, then Lab.
            out += column + 1 < cells.size() ? fmt::format("{:<{}}  ", cells[column], widths[column]) : cells[column];
        }
        text += out + "\n";
    };
    line(header);
    for (const auto& row : rows) line(row);
    return text;
}

std::string Fields(const std::vector<std::pair<std::string, std::string>>& fields) {
    size_t width = 0;
    // Names alone set the width; an empty list leaves it 0 and gives an empty text.
    for (const auto& [name, value] : fields) width = std::max(width, name.size());
    std::string text;
    for (const auto& [name, value] : fields) text += fmt::format("{:<{}}  {}\n", name, width, value);
    return text;
}

}  // namespace vrdx4ctl
