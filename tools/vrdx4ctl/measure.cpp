// measure: readings of the colour, illuminance and presence sensors, once or as a series.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "json_error.h"
#include "measurements.h"
#include "output.h"
#include "run_end.h"
#include "terminal_output.h"

namespace vrdx4ctl {
namespace {

// One set of values per kind of measurement, filled in by CLI11 while parsing. The defaults mean a
// single reading at once; sensor can be changed only for the kinds that register it and stays
// "front" for the others.
struct SeriesOptions {
    int count = 1;
    double interval = 0;
    bool csv = false;
    bool keepGoing = false;
    std::string sensor = "front";
};

// Gives "Y (cd/m²)" for a column with a unit. A column whose heading already carries its unit,
// such as "CCT (K)", leaves unit empty so that nothing is added.
std::string Heading(const Column& column) {
    return column.unit.empty() ? column.heading : column.heading + " (" + column.unit + ")";
}

// A cell of the text output; empty values (no chromaticity) show as "-".
std::string Cell(const nlohmann::json& value, const Column& column) {
    if (value.is_null()) return "-";
    // Whole numbers, such as a status or a voltage reading, are printed digit for digit; the
    // decimals apply to floating-point values only.
    if (!value.is_number_float()) return value.dump();
    // With 4 decimals 12.345678 shows as 12.3457, and with 0 a colour temperature of 6503.7 shows
    // as 6504. Without decimals the value gets the shortest digits that read back as the same
    // double.
    if (column.decimals) return fmt::format("{:.{}f}", value.get<double>(), *column.decimals);
    return fmt::format("{}", value.get<double>());
}

// A CSV field: every digit read, empty when there is no value.
std::string CsvField(const nlohmann::json& value) {
    // The column's decimals are deliberately not consulted here: 12.345678 stays 12.345678 in CSV
    // although the table rounds it.
    if (value.is_null()) return "";
    return value.is_number_float() ? fmt::format("{}", value.get<double>()) : value.dump();
}

// A CSV field in quotes, its quotes doubled.
std::string CsvQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The comma depends on the line already holding something, so the first field must not be empty.
// The callers meet this by starting with the time or its heading; later fields may be empty and
// still get their comma.
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& field : fields) line += (line.empty() ? "" : ",") + field;
    return line + "\n";
}

// A row of the series' table: every column as wide as its heading or a typical value, so that
// each row can be printed as its reading comes.
std::string TableRow(const std::vector<std::string>& cells, const std::vector<size_t>& widths) {
    std::string row;
    for (size_t column = 0; column < cells.size(); ++column) {
        // Padding only widens: a cell longer than its width pushes the rest of its row to the
        // right and is not cut. The last cell is left unpadded so that rows do not end in spaces.
        // widths needs an entry for every cell before the last.
        row += column + 1 < cells.size() ? fmt::format("{:<{}}  ", cells[column], widths[column]) : cells[column];
    }
    return row + "\n";
}

// Prints each reading as it comes: fields for a single one, a row of a table or a CSV line for
// a series, and with --json one JSON object a line.
class ReadingPrinter {
public:
    // Construction already prints the header of a CSV or table series, so it belongs after the
    // steps that can still fail before the first reading. The series and the measurement are kept
    // by reference and must outlive the printer.
    ReadingPrinter(const Context& context, const SeriesOptions& series, const Measurement& measurement)
        : json_(context.options().json), series_(series), measurement_(measurement) {
        headings_ = {"time (s)"};
        for (const auto& column : measurement.columns) headings_.push_back(Heading(column));
        // The extra column exists only when failed readings can have lines of their own; Print and
        // PrintFailure must then both fill it, to keep every line as long as the header.
        if (series.csv && series.keepGoing) headings_.push_back("error");
        // At least 10 wide, because a heading such as "x" is much shorter than the values below
        // it.
        for (const auto& heading : headings_) widths_.push_back(std::max<size_t>(heading.size(), 10));
        if (series.csv) {
            terminal::Out(CsvLine(headings_));
        } else if (!json_ && series.count > 1) {
            terminal::Out(TableRow(headings_, widths_));
        }
    }

    // The reading is the flat object returned by the measurement's take. Its keys are looked up
    // with the const operator[], which does not tolerate a missing key, so every column key must
    // be present in it.
    void Print(int index, double time, const nlohmann::json& reading) const {
        if (json_) {
            nlohmann::ordered_json line = Head(index, time);
            // Kept in a named variable because items() refers to the object it is called on; a
            // temporary would be gone while the loop still runs.
            const nlohmann::json values = ReadingJson(measurement_.kind, reading);
            for (const auto& [key, value] : values.items()) line[key] = value;
            terminal::Out(line.dump() + "\n");
        } else if (series_.csv) {
            std::vector<std::string> fields = {fmt::format("{:.3f}", time)};
            for (const auto& column : measurement_.columns) fields.push_back(CsvField(reading[column.key]));
            // The empty field stands under the "error" heading for a reading that succeeded.
            if (series_.keepGoing) fields.emplace_back();
            terminal::Out(CsvLine(fields));
        } else if (series_.count > 1) {
            std::vector<std::string> row = {fmt::format("{:.3f}", time)};
            for (const auto& column : measurement_.columns) row.push_back(Cell(reading[column.key], column));
            terminal::Out(TableRow(row, widths_));
        } else {
            // A single reading is shown without its time, which would be 0 anyway.
            std::vector<std::pair<std::string, std::string>> fields;
            for (const auto& column : measurement_.columns)
                fields.emplace_back(Heading(column), Cell(reading[column.key], column));
            terminal::Out(Fields(fields));
        }
    }

    // A reading that failed (with --keep-going): its line says so and why.
    void PrintFailure(int index, double time, const CommandError& failure) const {
        if (json_) {
            nlohmann::ordered_json line = Head(index, time);
            line["error"] = ErrorJson(failure);
            terminal::Out(line.dump() + "\n");
        } else if (series_.csv) {
            std::vector<std::string> fields = {fmt::format("{:.3f}", time)};
            // Keeps the time and adds one empty field per column, so that the message lands under
            // "error": with the nine columns of xyz there are ten fields before it.
            fields.resize(measurement_.columns.size() + 1);
            // The message is free text; quoting it keeps a comma or a line break inside one field.
            fields.push_back(CsvQuoted(std::string("failed: ") + failure.what()));
            terminal::Out(CsvLine(fields));
        } else {
            terminal::Out(fmt::format("{:<{}}  failed: {}\n", fmt::format("{:.3f}", time), widths_[0], failure.what()));
        }
    }

private:
    // The start shared by the lines of good and failed readings. The ordered type keeps the keys
    // as inserted, and index counts from 0.
    nlohmann::ordered_json Head(int index, double time) const {
        nlohmann::ordered_json line = {{"kind", measurement_.kind}};
        if (measurement_.kind == "lux" || measurement_.kind == "volt") line["sensor"] = series_.sensor;
        line["index"] = index;
        line["timeS"] = time;
        return line;
    }

    bool json_;
    const SeriesOptions& series_;
    const Measurement& measurement_;
    std::vector<std::string> headings_;
    std::vector<size_t> widths_;
};

// Runs a whole series on one unit. The measurement is made before control is taken, because only
// it knows whether control is needed, and the printer comes last, so an exception from the earlier
// steps leaves no header on standard output.
void Run(Context& context, const SeriesOptions& series, const std::function<Measurement(int32_t)>& make) {
    const int32_t handle = context.SelectUnit();
    const Measurement measurement = make(handle);
    if (measurement.needsControl) context.TakeControl(handle);
    const ReadingPrinter printer(context, series, measurement);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int taken = 0;
    int failed = 0;
    std::optional<CommandError> firstFailure;
    try {
        // taken goes up only after the loop body has finished, so when an interruption leaves the
        // loop it holds the number of readings dealt with. With an interval of 0.5, reading 3 is
        // due 1.5 s after the start, however long the earlier ones took.
        for (; taken < series.count; ++taken) {
            // Each reading starts a whole number of intervals after the first, so the series does not drift.
            run_end::SleepUntil(start + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(series.interval * taken)));
            run_end::StopPoint();
            if (series.count > 1) context.Progress(fmt::format("Reading {} of {}", taken + 1, series.count));
            // Read before the measurement, so it marks when the reading began and not when its
            // value arrived. The first is set to exactly 0, leaving out the small delay since
            // start.
            const double time = taken == 0 ? 0.0 : std::chrono::duration<double>(Clock::now() - start).count();
            try {
                // take runs as an argument and is finished before Print begins, so a reading that
                // fails there leaves no half-written line.
                printer.Print(taken, time, measurement.take(handle));
            } catch (const CommandError& failure) {
                if (!series.keepGoing) throw;
                context.EndProgress();
                printer.PrintFailure(taken, time, failure);
                // Later failures are only counted; the exit status and result of the run come from
                // this one.
                if (!firstFailure) firstFailure = failure;
                ++failed;
            }
        }
    } catch (const run_end::Interrupted&) {
        // Stopped before the fourth of ten readings, this says "3 of 10 readings taken and
        // printed." main adds the line to the text for standard error, and the rethrow carries the
        // signal there for the exit status.
        run_end::Report(fmt::format("{} of {} reading{} taken and printed.", taken, series.count,
                                    series.count == 1 ? "" : "s"));
        throw;
    }
    context.EndProgress();
    // Reached only with --keep-going, after the full count. The run still ends as a failure
    // although good readings were printed, with a message such as "2 of 10 readings failed; the
    // first: ...".
    if (firstFailure) {
        throw CommandError(firstFailure->status(),
                           fmt::format("{} of {} reading{} failed; the first: {}", failed, series.count,
                                       series.count == 1 ? "" : "s", firstFailure->what()),
                           firstFailure->result());
    }
}

// An empty string tells CLI11 that the value is accepted; other text is the error. from_chars must
// use up the whole word, so "2.5" and "3x" are refused, as is a number too large for int.
const CLI::Validator kAtLeastOne(
    [](std::string& text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool good = error == std::errc() && end == text.data() + text.size() && value >= 1;
        return good ? std::string() : "takes a whole number of 1 or more, not '" + text + "'";
    },
    "N>=1");

const CLI::Validator kIntervalSeconds(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Empty text needs its own test: strtod converts nothing there and leaves end on the
        // terminating zero, which would pass as 0. strtod also reads "inf" and "nan", which
        // isfinite turns away.
        const bool good = !text.empty() && *end == '\0' && std::isfinite(value) && value >= 0 && value <= 86400;
        return good ? std::string() : "takes seconds from 0 to 86400 (a day), such as 0.5, not '" + text + "'";
    },
    "S, 0 to 86400");

}  // namespace

// Adds one subcommand per kind through the local add, which pairs the shared series options with a
// function that makes the Measurement once the unit's handle is known. The callbacks keep a
// reference to context, so it has to outlive the parsing of app.
void RegisterMeasure(CLI::App& app, Context& context) {
    auto* measure =
        app.add_subcommand("measure",
                           "Read the colour, illuminance or presence sensor, once or as a series; each reading is "
                           "printed as it comes (with --json, one JSON object a line)");
    measure->require_subcommand(1);
    // The options live on each kind, so that they follow its name: measure xyz --count 10.
    const auto add = [&](const std::string& name, const std::string& description, bool hasSensor,
                         std::function<Measurement(int32_t, const SeriesOptions&)> make) {
        // CLI11 writes to these options while parsing, long after this function has returned. The
        // copy of the pointer in the callback keeps them alive until then.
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
            ->check(kIntervalSeconds)
            ->capture_default_str();
        kind->add_flag("--keep-going", series->keepGoing,
                       "Go on after a reading that failed: its line says why, and the run ends with the first "
                       "failure's exit status and a count of the failed readings");
        kind->add_flag("--csv", series->csv, "Print CSV: a header, then one line per reading with its time in seconds");
        kind->callback([&context, series, make] {
            // Tested once all options have been read, since --json is a global option that may
            // follow the command name, and before a unit is selected. ValidationError is a
            // ParseError, so main reports it as a usage error.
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
