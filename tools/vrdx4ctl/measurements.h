#pragma once

// The kinds of reading of the colour, illuminance and presence sensors: what each reads, and the
// call that takes one (for 'measure' and for the web console).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vrdx4ctl {

// A value of a reading: its key, its heading, the decimals shown (none: as read) and its unit
// (empty: none), which the command line's headings add.
struct Column {
    std::string key;
    std::string heading;
    std::optional<int> decimals;
    std::string unit;
};

// What a kind of measurement reads: its values, and one call that takes them. A measurement
// starts the sensor with a write, so it needs control of the unit; a status read does not.
struct Measurement {
    std::string kind;
    std::vector<Column> columns;
    std::function<nlohmann::json(int32_t handle)> take;
    bool needsControl = true;
};

// A reading as the command line's --json gives it: values grouped, units in the keys.
nlohmann::json ReadingJson(const std::string& kind, const nlohmann::json& reading);

// X, Y, Z with x, y, u', v', CCT and Duv (null where there is no chromaticity).
extern const std::vector<Column> kXyzColumns;
nlohmann::json TakeXyz(int32_t handle);

using TripleCall = int32_t (*)(int32_t, double*, double*, double*);
Measurement Triple(const std::string& kind, TripleCall call, const std::string& what,
                   const std::vector<std::string>& names);

// sensor: "front" or "upper".
Measurement Lux(const std::string& sensor);
Measurement Volt(const std::string& sensor);

// The unit offers the presence status in sensor mode 0 and the voltage and distance in mode 1.
Measurement Presence(int32_t handle);

}  // namespace vrdx4ctl
