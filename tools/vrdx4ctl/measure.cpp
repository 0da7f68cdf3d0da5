// measure: readings of the colour, illuminance and presence sensors, once or as a series.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "colour_math.h"
#include "context.h"
#include "output.h"

namespace vrdx4ctl {
namespace {

struct SeriesOptions {
    int count = 1;
    double interval = 0;
    bool csv = false;
    std::string sensor = "front";
};

// A value of a reading: its JSON key, its heading, and the decimals shown (none: as read).
struct Column {
    std::string key;
    std::string heading;
    std::optional<int> decimals;
};

// What a kind of measurement reads: its values, and one call that takes them. A measurement
// starts the sensor with a write, so it needs control of the unit; a status read does not.
struct Measurement {
    std::string kind;
    std::vector<Column> columns;
    std::function<nlohmann::json(int32_t handle)> take;
    bool needsControl = true;
};

nlohmann::json Number(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

nlohmann::json TakeXyz(int32_t handle) {
    Xyz xyz;
    Check(VRDX4_MeasureXYZ(handle, &xyz.x, &xyz.y, &xyz.z), "Measuring XYZ");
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

using TripleCall = int32_t (*)(int32_t, double*, double*, double*);

Measurement Triple(const std::string& kind, TripleCall call, const std::string& what,
                   const std::vector<std::string>& names) {
    std::vector<Column> columns;
    for (const auto& name : names) columns.push_back({name, name, std::nullopt});
    return {kind, columns, [call, what, names](int32_t handle) {
                double first = 0, second = 0, third = 0;
                Check(call(handle, &first, &second, &third), what);
                return nlohmann::json{{names[0], first}, {names[1], second}, {names[2], third}};
            }};
}

Measurement Lux(const std::string& sensor) {
    const bool front = sensor == "front";
    return {"lux", {{"lux", "lux", 2}}, [front, sensor](int32_t handle) {
                double lux = 0;
                Check(front ? VRDX4_MeasureFrontIlluminanceByLux(handle, &lux)
                            : VRDX4_MeasureUpperIlluminanceByLux(handle, &lux),
                      "Measuring the " + sensor + " illuminance");
                return nlohmann::json{{"lux", lux}};
            }};
}

Measurement Volt(const std::string& sensor) {
    const bool front = sensor == "front";
    return {"volt", {{"volt", "volt", std::nullopt}}, [front, sensor](int32_t handle) {
                uint32_t volt = 0;
                Check(front ? VRDX4_MeasureFrontIlluminanceByVolt(handle, &volt)
                            : VRDX4_MeasureUpperIlluminanceByVolt(handle, &volt),
                      "Measuring the " + sensor + " illuminance voltage");
                return nlohmann::json{{"volt", volt}};
            }};
}

// The unit offers the presence status in sensor mode 0 and the voltage and distance in mode 1.
Measurement Presence(int32_t handle) {
    int32_t mode = 0;
    Check(VRDX4_GetSensorMode(handle, &mode), "Reading the sensor mode");
    if (mode != 1) {
        return {"presence",
                {{"status", "status", std::nullopt}},
                [](int32_t unit) {
                    int32_t status = 0;
                    Check(VRDX4_GetHumanDetectStatus(unit, &status), "Reading the presence status");
                    return nlohmann::json{{"status", status}};
                },
                false};
    }
    return {"presence", {{"volt", "volt", std::nullopt}, {"distance", "distance", std::nullopt}}, [](int32_t unit) {
                uint32_t volt = 0, distance = 0;
                Check(VRDX4_MeasureHumanDetectVolt(unit, &volt), "Measuring the presence voltage");
                Check(VRDX4_MeasureHumanDetectDistance(unit, &distance), "Measuring the presence distance");
                return nlohmann::json{{"volt", volt}, {"distance", distance}};
            }};
}

const std::vector<Column> kXyzColumns = {
    {"X", "X", 4},       {"Y", "Y", 4},       {"Z", "Z", 4},         {"x", "x", 4},     {"y", "y", 4},
    {"uPrime", "u'", 4}, {"vPrime", "v'", 4}, {"cct", "CCT (K)", 0}, {"duv", "Duv", 4},
};

// A cell of the text output; empty values (no chromaticity) show as "-".
std::string Cell(const nlohmann::json& value, const Column& column) {
    if (value.is_null()) return "-";
    if (!value.is_number_float()) return value.dump();
    if (column.decimals) return fmt::format("{:.{}f}", value.get<double>(), *column.decimals);
    return fmt::format("{}", value.get<double>());
}

// A CSV field: every digit read, empty when there is no value.
std::string CsvField(const nlohmann::json& value) {
    if (value.is_null()) return "";
    return value.is_number_float() ? fmt::format("{}", value.get<double>()) : value.dump();
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& field : fields) line += (line.empty() ? "" : ",") + field;
    return line + "\n";
}

void Run(Context& context, const SeriesOptions& series, const std::function<Measurement(int32_t)>& make) {
    const int32_t handle = context.SelectUnit();
    const Measurement measurement = make(handle);
    if (measurement.needsControl) context.TakeControl(handle);
    std::vector<std::string> headings = {"time (s)"};
    for (const auto& column : measurement.columns) headings.push_back(column.heading);
    if (series.csv) std::cout << CsvLine(headings) << std::flush;

    nlohmann::json readings = nlohmann::json::array();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int index = 0; index < series.count; ++index) {
        // Each reading starts a whole number of intervals after the first, so the series does not drift.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(series.interval * index)));
        if (series.count > 1) context.Progress(fmt::format("Reading {} of {}", index + 1, series.count));
        const double time = index == 0 ? 0.0 : std::chrono::duration<double>(Clock::now() - start).count();
        nlohmann::json reading = measurement.take(handle);
        reading["time"] = time;
        if (series.csv) {
            std::vector<std::string> fields = {fmt::format("{:.3f}", time)};
            for (const auto& column : measurement.columns) fields.push_back(CsvField(reading[column.key]));
            std::cout << CsvLine(fields) << std::flush;
        }
        readings.push_back(std::move(reading));
    }
    if (series.count > 1) context.EndProgress();
    if (series.csv) return;

    std::string text;
    if (readings.size() == 1) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& column : measurement.columns)
            fields.emplace_back(column.heading, Cell(readings[0][column.key], column));
        text = Fields(fields);
    } else {
        std::vector<std::vector<std::string>> rows;
        for (const auto& reading : readings) {
            std::vector<std::string> row = {fmt::format("{:.3f}", reading["time"].get<double>())};
            for (const auto& column : measurement.columns) row.push_back(Cell(reading[column.key], column));
            rows.push_back(std::move(row));
        }
        text = Table(headings, rows);
    }
    nlohmann::json result = {{"kind", measurement.kind}, {"readings", readings}};
    if (measurement.kind == "lux" || measurement.kind == "volt") result["sensor"] = series.sensor;
    context.Print(result, text);
}

const CLI::Validator kAtLeastOne(
    [](std::string& text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool good = error == std::errc() && end == text.data() + text.size() && value >= 1;
        return good ? std::string() : "takes a whole number of 1 or more, not '" + text + "'";
    },
    "N>=1");

const CLI::Validator kNotNegative(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        const bool good = !text.empty() && *end == '\0' && std::isfinite(value) && value >= 0;
        return good ? std::string() : "takes seconds of 0 or more, such as 0.5, not '" + text + "'";
    },
    "S>=0");

}  // namespace

void RegisterMeasure(CLI::App& app, Context& context) {
    auto* measure =
        app.add_subcommand("measure", "Read the colour, illuminance or presence sensor, once or as a series");
    measure->require_subcommand(1);
    // The options live on each kind, so that they follow its name: measure xyz --count 10.
    const auto add = [&](const std::string& name, const std::string& description, bool hasSensor,
                         std::function<Measurement(int32_t, const SeriesOptions&)> make) {
        auto series = std::make_shared<SeriesOptions>();
        auto* kind = measure->add_subcommand(name, description);
        if (hasSensor) {
            kind->add_option("sensor", series->sensor, "Which illuminance sensor: front or upper")
                ->check(CLI::IsMember({"front", "upper"}))
                ->capture_default_str();
        }
        kind->add_option("--count", series->count, "Number of readings")->check(kAtLeastOne)->capture_default_str();
        kind->add_option("--interval", series->interval,
                         "Seconds from the start of one reading to the next (fractions allowed)")
            ->check(kNotNegative)
            ->capture_default_str();
        kind->add_flag("--csv", series->csv, "Print CSV: a header, then one line per reading with its time in seconds");
        kind->callback([&context, series, make] {
            if (series->csv && context.options().json)
                throw CLI::ValidationError("--csv", "cannot be used with --json");
            Run(context, *series, [&](int32_t handle) { return make(handle, *series); });
        });
    };
    add("xyz", "Tristimulus values X, Y, Z with x, y, u', v', CCT and Duv", false, [](int32_t, const SeriesOptions&) {
        return Measurement{"xyz", kXyzColumns, TakeXyz};
    });
    add("rgb", "The colour sensor's R, G, B", false, [](int32_t, const SeriesOptions&) {
        return Triple("rgb", VRDX4_MeasureRGB, "Measuring RGB", {"R", "G", "B"});
    });
    add("xyz-counts", "The colour sensor's raw X, Y, Z counts", false, [](int32_t, const SeriesOptions&) {
        return Triple("xyz-counts", VRDX4_MeasureXYZCount, "Measuring XYZ counts", {"X", "Y", "Z"});
    });
    add("jig-counts", "The colour sensor's X, Y, Z counts in jig mode", false, [](int32_t, const SeriesOptions&) {
        return Triple("jig-counts", VRDX4_MeasureJiguXYZCount, "Measuring jig XYZ counts", {"X", "Y", "Z"});
    });
    add("lux", "Illuminance in lux of the front (default) or upper sensor", true,
        [](int32_t, const SeriesOptions& series) { return Lux(series.sensor); });
    add("volt", "Voltage reading of the front (default) or upper illuminance sensor", true,
        [](int32_t, const SeriesOptions& series) { return Volt(series.sensor); });
    add("presence", "Presence sensor: its status in sensor mode 0, its voltage and distance in sensor mode 1", false,
        [](int32_t handle, const SeriesOptions&) { return Presence(handle); });
}

}  // namespace vrdx4ctl
