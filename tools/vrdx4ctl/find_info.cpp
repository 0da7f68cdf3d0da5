// find and info: which units there are, and what one of them is and how it is set.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "device_support.h"
#include "json_shapes.h"
#include "output.h"
#include "port_check.h"
#include "run_end.h"
#include "unit_info.h"

namespace vrdx4ctl {
namespace {

// Completes a phrase such as "the device with handle 2 on a serial line could not be identified".
// Any other transport, null included, gives an empty text.
const char* Where(const nlohmann::json& transport) {
    return transport == "monitor" ? "on the monitor channel" : transport == "serial" ? "on a serial line" : "";
}

// Each note on standard error; with a failing status the last one is the command's error, and
// with --json the others go into its report, so that the failure stays one object.
void EndWithNotes(const Context& context, const std::vector<std::string>& notes, ExitStatus status,
                  std::optional<int32_t> result) {
    // A failing status must come with at least one note: an empty list ends the loop without a
    // throw, and the failure would be lost. RunFind keeps to this, since its status fails only
    // after a read failure or a port note, and both add a note.
    for (size_t index = 0; index < notes.size(); ++index) {
        // A read failure carries the library's result, which names itself in the JSON error. A
        // port failure has no result, so it takes the tool's own word "port" instead.
        if (status != kExitOk && index + 1 == notes.size())
            throw CommandError(status, notes[index], result, result ? "" : "port");
        if (status != kExitOk && context.options().json) {
            run_end::Report(notes[index]);
        } else {
            std::cerr << "vrdx4ctl: " << notes[index] << "\n";
        }
    }
}

// A device whose model or serial number could not be read is not listed as a unit.
void RunFind(Context& context) {
    std::vector<PortNote> portNotes;
    const int32_t found = context.Find(&portNotes);
    nlohmann::json units = nlohmann::json::array();  // listed as devices of kind "unit"
    nlohmann::json errors = nlohmann::json::array();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> notes;
    std::optional<int32_t> firstFailure;
    for (int32_t handle = 0; handle < found; ++handle) {
        // Made anew for each device, so that a failed item of one device is not taken for a
        // failure of the next one.
        ItemReads reads;
        const auto unit = Identity(handle, reads);
        // Renamed before the failures are copied, so that the "errors" entries and the notes carry
        // the names of the JSON fields. From here on a check must ask for "modelName", as "model"
        // no longer matches.
        json_shapes::RenameItems(reads);
        for (const ReadFailure& failure : reads.Failures()) {
            errors.push_back({{"handle", handle}, {"item", failure.item}, {"result", ResultName(failure.result)}});
            // The first failure over all the devices sets the exit status; later ones only add an
            // entry and a note.
            if (!firstFailure) firstFailure = failure.result;
            const bool identity = failure.item == "modelName" || failure.item == "serialNumber";
            notes.push_back(identity ? fmt::format("the device with handle {} {} could not be identified: its {} "
                                                   "could not be read ({}); it is left out of the list",
                                                   handle, Where(unit["transport"]),
                                                   failure.item == "modelName" ? "model" : "serial number",
                                                   ResultName(failure.result))
                                     : fmt::format("the {} of unit {} could not be read ({})", failure.item, handle,
                                                   ResultName(failure.result)));
        }
        // Skipped only after the loop above has noted the failures. The rows below rely on it too:
        // they turn model and serial straight into strings, which throws for a null.
        if (reads.Failed("modelName") || reads.Failed("serialNumber")) continue;
        nlohmann::json device = json_shapes::Identity(unit);
        device["kind"] = "unit";
        units.push_back(device);
        // Text's second argument is worked out even when the item failed, so a null firmware or
        // sensorMode has to be tested first, because get throws on it. The "?" is seen only for a
        // null sensorMode without a kept failure.
        rows.push_back(
            {std::to_string(handle), unit["transport"], unit["model"], unit["serial"],
             reads.Text("firmware", unit["firmware"].is_string() ? unit["firmware"].get<std::string>() : ""),
             reads.Text("sensorMode",
                        unit["sensorMode"].is_null() ? "?" : std::to_string(unit["sensorMode"].get<int>()))});
    }
    const std::string text = rows.empty() ? std::string("No unit found.\n")
                                          : Table({"handle", "transport", "model", "serial", "firmware", "mode"}, rows);
    nlohmann::json result = {{"devices", units}};
    if (!errors.empty()) result["errors"] = errors;
    // Printed before the notes are handled, because EndWithNotes may throw: a failing run still
    // gives the units it could read.
    context.Print(result, text);

    // Named ports that could not be searched: busy ones always fail the run, the others when no
    // unit was found at all. The notes that decide the status come last: read failures, then busy ports.
    std::stable_partition(portNotes.begin(), portNotes.end(),
                          [](const PortNote& note) { return note.status != kExitBusy; });
    std::vector<std::string> portMessages;
    for (const PortNote& note : portNotes) portMessages.push_back(note.message);
    // Port messages go in front of the read failures, so that the last note, which becomes the
    // command's error, is a read failure whenever there is one. Without any, the partition above
    // has left a busy port's message last, if a port was busy.
    notes.insert(notes.begin(), portMessages.begin(), portMessages.end());
    // A read failure outranks the ports. Without one, a port note that is not about a busy port
    // leaves the run successful when two units were found, and is then only printed; the same note
    // with no unit found makes the run fail.
    ExitStatus status = firstFailure ? ExitStatusFor(*firstFailure) : kExitOk;
    if (status == kExitOk && !portNotes.empty() && (PortNotesStatus(portNotes) == kExitBusy || found == 0))
        status = PortNotesStatus(portNotes);
    EndWithNotes(context, notes, status, firstFailure);
}

// The monitor channel's devices: the units that the library finds there, then the registered
// devices (every TQ580 device is registered here, and the one --device names).
void RunFindMonitor(Context& context) {
    const int32_t found = context.Find();
    if (context.options().device) RegisterMonitorDevice(*context.options().device);
    std::vector<int32_t> unitHandles;
    std::vector<std::pair<int32_t, DeviceKind>> others;
    for (const int32_t monitorHandle : ListedMonitorHandles()) {
        const auto kind = MonitorDeviceKind(monitorHandle);
        if (kind == DeviceKind::Unit) unitHandles.push_back(monitorHandle);
        // A negative index means that the library has no handle for the device yet. Registering it
        // here lets the second lookup, made further down after this loop, find one; a device whose
        // index is still negative there is skipped.
        if (kind == DeviceKind::Tq580 && VRDX4_GetHandleIndex(monitorHandle) < 0) {
            VRDX4_RegisterHandle(monitorHandle);  // a failure leaves it out of the list
        }
        if (kind) others.emplace_back(monitorHandle, *kind);
    }
    nlohmann::json devices = nlohmann::json::array();
    // The library finds the units in the monitor channel's order.
    const bool unitsMatch = static_cast<size_t>(found) == unitHandles.size();
    // Units are paired by position, handle 0 with the first unit listed on the monitor channel. If
    // the counts differ, say 2 found and 3 listed, no pair is certain, so the units are listed
    // without a monitor handle rather than with a wrong one.
    for (int32_t handle = 0; handle < found; ++handle) {
        devices.push_back(
            DeviceEntry(handle, DeviceKind::Unit,
                        unitsMatch ? std::optional(unitHandles[static_cast<size_t>(handle)]) : std::nullopt));
    }
    for (const auto& [monitorHandle, kind] : others) {
        const int32_t handle = VRDX4_GetHandleIndex(monitorHandle);
        if (handle >= 0) devices.push_back(DeviceEntry(handle, kind, monitorHandle));
    }
    std::vector<std::vector<std::string>> rows;
    // Strings are taken out with get because dump would put them in quotes; numbers go through
    // dump.
    const auto shown = [](const nlohmann::json& value) {
        return value.is_null() ? std::string("?") : value.is_string() ? value.get<std::string>() : value.dump();
    };
    for (const auto& device : devices) {
        rows.push_back({shown(device["handle"]), shown(device["kind"]), shown(device["monitorHandle"]),
                        shown(device["modelName"]), shown(device["serialNumber"])});
    }
    context.Print({{"devices", devices}}, rows.empty()
                                              ? std::string("No device found on the monitor channel.\n")
                                              : Table({"handle", "kind", "monitor handle", "model", "serial"}, rows));
}

// An item's text: "(could not be read: NAME)" for one that failed.
std::string Shown(const ItemReads& reads, const std::string& item, const nlohmann::json& value,
                  const char* (*name)(int32_t) = nullptr) {
    // A null has two meanings: a failed read, which Text finds by the item's name, or a value the
    // unit does not offer. The item must therefore be spelled as it was when read, or a failure
    // would be shown as "not available".
    if (value.is_null()) return reads.Text(item, "(not available in sensor mode 1)");
    if (value.is_string()) return value.get<std::string>();
    const auto number = value.get<int64_t>();
    return name ? name(static_cast<int32_t>(number)) : std::to_string(number);
}

// Failed reads do not stop the command: UnitInfo fills what it can and leaves the failures in
// reads. The text and the JSON are both made from that one set of values, and the failure ends the
// command only after the output.
void RunInfo(Context& context) {
    const int32_t handle = context.SelectUnit();
    ItemReads reads;
    nlohmann::json info = UnitInfo(handle, reads);
    // These lambdas capture nothing, which lets them convert to the plain function pointer that
    // Shown takes.
    const auto arm = [](int32_t open) { return open ? "open" : "closed"; };
    const auto yesNo = [](int32_t yes) { return yes ? "yes" : "no"; };
    const auto range = [](int32_t full) { return full ? "full" : "low"; };
    const nlohmann::json& gainInfo = info["gain"];
    const nlohmann::json& setting = gainInfo["setting"];
    // The setting is an array of three numbers, which Shown cannot turn into one integer, so it
    // goes to Text directly: mode 1 with 1, 0, 1 gives "mode 1, setting 1 0 1". The array test
    // keeps a null from being indexed, since the argument is built even when the read failed.
    const std::string gain = fmt::format(
        "mode {}, setting {}", Shown(reads, "gain.mode", gainInfo["mode"]),
        reads.Text("gain.setting", setting.is_array() ? fmt::format("{} {} {}", setting[0].get<int>(),
                                                                    setting[1].get<int>(), setting[2].get<int>())
                                                      : ""));
    const std::string text = Fields({
        {"handle", std::to_string(handle)},
        {"transport", info["transport"]},
        {"model", Shown(reads, "model", info["model"])},
        {"serial number", Shown(reads, "serial", info["serial"])},
        {"firmware", Shown(reads, "firmware", info["firmware"])},
        {"sensor mode", Shown(reads, "sensorMode", info["sensorMode"])},
        {"colour sensor serial", Shown(reads, "colourSensor.serial", info["colourSensor"]["serial"])},
        {"colour sensor firmware", Shown(reads, "colourSensor.firmware", info["colourSensor"]["firmware"])},
        {"arm", Shown(reads, "arm", info["arm"], arm)},
        {"arm moves", Shown(reads, "moveCounter", info["moveCounter"])},
        {"warming up", Shown(reads, "warmingUp", info["warmingUp"], yesNo)},
        {"gain", gain},
        {"front range", Shown(reads, "frontRange", info["frontRange"], range)},
        {"presence sensor",
         Shown(reads, "presence.on", info["presence"]["on"], [](int32_t on) { return on ? "on" : "off"; })},
        {"presence mode", Shown(reads, "presence.mode", info["presence"]["mode"])},
    });
    // Must stay after the text is built: the Shown calls above look failures up under the old
    // names, such as "model" and "moveCounter". The JSON printed next needs the new ones.
    json_shapes::RenameItems(reads);
    reads.PrintAndEnd(context, json_shapes::Info(info), text);
}

}  // namespace

// Only declares the commands; they run from their callbacks during the parse. The callbacks hold
// context by reference, so it has to outlive the parse.
void RegisterFindAndInfo(CLI::App& app, Context& context) {
    auto* find = app.add_subcommand("find",
                                    "List the units found: handle, transport, model, serial number, "
                                    "firmware and sensor mode (--transport chooses where to look)");
    // Static because the callbacks use it after this function has returned. It stays empty unless
    // one of the three flags below is given.
    static std::string where;
    find->add_flag_function(
        "--monitor", [](int64_t) { where = "monitor"; },
        "List the monitor channel's devices, units and TQ580 devices, with their kind and monitor handle");
    find->add_flag_function(
        "--serial", [](int64_t) { where = "serial"; }, "Look on the serial ports only");
    find->add_flag_function(
        "--all", [](int64_t) { where = "all"; }, "Look on both (the default)");
    find->callback([&context] {
        // Without a flag the transport chosen by --transport stands. Since only the flag sets
        // where, "--transport monitor" still runs RunFind, with its ports and read failures, and
        // not the monitor channel's device list.
        if (!where.empty()) context.SetTransport(where);
        if (where == "monitor") return RunFindMonitor(context);
        RunFind(context);
    });
    auto* info = app.add_subcommand("info", "Identity and settings of the unit and of its colour sensor");
    info->callback([&context] { RunInfo(context); });
}

}  // namespace vrdx4ctl
