/*
 * Makes the readings that 'measure' prints. Each Measurement built here pairs its columns with a
 * take function that calls libVRDX4 and returns flat JSON; the column keys must match the keys of
 * that JSON, because the printing looks values up by them. ReadingJson regroups the same flat
 * object by kind for --json. Presence asks the unit which form to build, while Triple, Lux and
 * Volt leave it alone until take is called.
 */
#include "measurements.h"

#include <cmath>

#include "VRDX4.h"
#include "colour_math.h"
#include "colour_warm_up.h"
#include "context.h"
#include "json_shapes.h"

namespace vrdx4ctl {
namespace {

// A real null rather than a NaN, so that the text output shows "-" and CSV an empty field.
nlohmann::json Number(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

}  // namespace

// The keys are those TakeXyz fills in; a key changed in one place must change in the other and in
// ReadingJson. The decimals affect the text output only.
const std::vector<Column> kXyzColumns = {
    {"X", "X", 4, "cd/m²"},  {"Y", "Y", 4, "cd/m²"},  {"Z", "Z", 4, "cd/m²"}, {"x", "x", 4, ""},     {"y", "y", 4, ""},
    {"uPrime", "u'", 4, ""}, {"vPrime", "v'", 4, ""}, {"cct", "CCT (K)", 0, ""}, {"duv", "Duv", 4, ""},
};

// Values are fetched with at(), which throws when a key is missing, so the names given to Triple
// have to be the ones listed here for its kind.
nlohmann::json ReadingJson(const std::string& kind, const nlohmann::json& r) {
    using json_shapes::Count;
    const auto triple = [&](const char* a, const char* b, const char* c) {
        return nlohmann::json{
            {a, Count(r.at(a).get<double>())}, {b, Count(r.at(b).get<double>())}, {c, Count(r.at(c).get<double>())}};
    };
    if (kind == "xyz") {
        return {{"XYZ", {{"X", r.at("X")}, {"Y", r.at("Y")}, {"Z", r.at("Z")}, {"unit", "cd/m²"}}},
                {"xy", {{"x", r.at("x")}, {"y", r.at("y")}}},
                {"uvPrime", {{"u", r.at("uPrime")}, {"v", r.at("vPrime")}}},
                {"cctK", r.at("cct")},
                {"duv", r.at("duv")}};
    }
    if (kind == "rgb") return {{"RGB", triple("R", "G", "B")}};
    if (kind == "xyz-counts" || kind == "jig-counts") return {{"XYZCounts", triple("X", "Y", "Z")}};
    if (kind == "lux") return {{"illuminanceLx", r.at("lux")}};
    if (kind == "volt") return {{"voltageReading", r.at("volt")}};
    // Both forms of a presence reading share one kind, so the key that is present decides between
    // them. Only status 1 counts as someone there.
    if (r.contains("status")) return {{"someoneThere", r.at("status").get<int>() == 1}};
    return {{"voltageReading", r.at("volt")}, {"distanceReading", r.at("distance")}};
}

nlohmann::json TakeXyz(int32_t handle) {
    Xyz xyz;
    WarnWhileColourSensorWarmsUp(handle);
    Check(VRDX4_MeasureXYZ(handle, &xyz.x, &xyz.y, &xyz.z), "Measuring XYZ");
    // The two results are optional independently of each other: a reading may have x and y but
    // null for cct and duv. X, Y and Z are passed on as measured in either case.
    const auto chromaticity = ChromaticityOf(xyz);
    const auto temperature = ColourTemperatureOf(xyz);
    const double none = std::nan("");
    return {{"X", xyz.x},
            {"Y", xyz.y},
            {"Z", xyz.z},
            {"x", Number(chromaticity ? chromaticity->x : none)},
            {"y", Number(chromaticity ? chromaticity->y : none)},
            {"uPrime", Number(chromaticity ? chromaticity->uPrime : none)},
            {"vPrime", Number(chromaticity ? chromaticity->vPrime : none)},
            {"cct", Number(temperature ? temperature->kelvin : none)},
            {"duv", Number(temperature ? temperature->duv : none)}};
}

// The names serve as keys and as headings, in the order of the call's three outputs. The lambda
// copies call, what and names because it runs after this function has returned.
Measurement Triple(const std::string& kind, TripleCall call, const std::string& what,
                   const std::vector<std::string>& names) {
    std::vector<Column> columns;
    for (const auto& name : names) columns.push_back({name, name, std::nullopt, ""});
    return {kind, columns, [call, what, names](int32_t handle) {
                double first = 0, second = 0, third = 0;
                WarnWhileColourSensorWarmsUp(handle);
                Check(call(handle, &first, &second, &third), what);
                return nlohmann::json{{names[0], first}, {names[1], second}, {names[2], third}};
            }};
}

Measurement Lux(const std::string& sensor) {
    // Any text other than "front" selects the upper sensor; the command line admits only the two
    // names.
    const bool front = sensor == "front";
    return {"lux", {{"lux", "illuminance", 2, "lx"}}, [front, sensor](int32_t handle) {
                double lux = 0;
                Check(front ? VRDX4_MeasureFrontIlluminanceByLux(handle, &lux)
                            : VRDX4_MeasureUpperIlluminanceByLux(handle, &lux),
                      "Measuring the " + sensor + " illuminance");
                return nlohmann::json{{"lux", lux}};
            }};
}

Measurement Volt(const std::string& sensor) {
    const bool front = sensor == "front";
    return {"volt", {{"volt", "voltage reading", std::nullopt, ""}}, [front, sensor](int32_t handle) {
                uint32_t volt = 0;
                Check(front ? VRDX4_MeasureFrontIlluminanceByVolt(handle, &volt)
                            : VRDX4_MeasureUpperIlluminanceByVolt(handle, &volt),
                      "Measuring the " + sensor + " illuminance voltage");
                return nlohmann::json{{"volt", volt}};
            }};
}

// The sensor mode is read once, when the measurement is made, and fixes the columns for the whole
// series. A later change of mode on the unit is not noticed.
Measurement Presence(int32_t handle) {
    int32_t mode = 0;
    Check(VRDX4_GetSensorMode(handle, &mode), "Reading the sensor mode");
    // Every mode but 1 gets the status form. The false at its end is needsControl, so Run does not
    // take control for it.
    if (mode != 1) {
        return {"presence",
                {{"status", "someone there", std::nullopt, ""}},
                [](int32_t unit) {
                    int32_t status = 0;
                    Check(VRDX4_GetHumanDetectStatus(unit, &status), "Reading the presence status");
                    return nlohmann::json{{"status", status}};
                },
                false};
    }
    return {"presence",
            {{"volt", "voltage reading", std::nullopt, ""}, {"distance", "distance reading", std::nullopt, ""}},
            [](int32_t unit) {
                // Two separate calls make up one reading, so the distance is measured slightly
                // after the voltage.
                uint32_t volt = 0, distance = 0;
                Check(VRDX4_MeasureHumanDetectVolt(unit, &volt), "Measuring the presence voltage");
                Check(VRDX4_MeasureHumanDetectDistance(unit, &distance), "Measuring the presence distance");
                return nlohmann::json{{"volt", volt}, {"distance", distance}};
            }};
}

}  // namespace vrdx4ctl
