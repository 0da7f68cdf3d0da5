#pragma once

// What the page draws its chromaticity diagram from, computed with the tool's own colour maths.
#include <nlohmann/json.hpp>

namespace vrdx4ctl::serve {

// "spectralLocus": [nm (whole), x, y] from 380 nm to 780 nm; "planckianLocus": [K, x, y] from 1000 K to
// 100000 K; "planckianMarks": the same at the temperatures that are labelled; "columns": the key
// and heading of each XYZ value, as 'measure xyz --csv' names them.
nlohmann::json DiagramJson();

}  // namespace vrdx4ctl::serve
