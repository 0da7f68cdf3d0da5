// The unit's settings and actions: zero calibration, the arm, sensor mode, control, reset, EEPROM
// words, gain, front range and the presence sensor.
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "VRDX4.h"
#include "context.h"
#include "item_reads.h"
#include "json_shapes.h"
#include "number_input.h"
#include "output.h"
#include "run_end.h"
#include "unit_info.h"
#include "unit_settings.h"

namespace vrdx4ctl {
namespace {

// A 16-bit number, decimal or 0x-prefixed hex.
uint16_t Word(const std::string& text, const char* what) {
    // The range is tested on the wide value, before the cast: 65536 cast to 16 bits would become 0
    // and name another address or word.
    const auto value = ParseWholeNumber(text);
    if (!value || *value > 0xFFFF) {
        throw CommandError(kExitUsage,
                           fmt::format("{} must be a number from 0 to 65535 (0xFFFF), not '{}'", what, text));
    }
    return static_cast<uint16_t>(*value);
}

// An action done: {"ok": true, ...what was done}, or the sentence.
void Done(Context& context, nlohmann::json what, const std::string& sentence) {
    nlohmann::json value = {{"ok", true}};
    // update merges the keys of what into the object beside ok, and a key of the same name would
    // replace the one already there.
    value.update(what);
    context.Print(value, sentence + "\n");
}

// A setting changed as asked (under control), then shown; command names its JSON shape.
void RunSetting(Context& context, const std::string& command, bool changes,
                const std::function<settings::Report(int32_t handle, const settings::TakeControl&)>& change) {
    // The change gets control as a callback instead of having it taken here, so the settings
    // function decides whether and when to take it. A call that only shows a value can then leave
    // control alone.
    const int32_t handle = context.SelectUnit();
    settings::Report report = change(handle, [&] { context.TakeControl(handle); });
    // The items are renamed before printing, so that the names in the report match the JSON shape
    // of this command.
    json_shapes::RenameSettingItems(command, report.reads);
    report.reads.PrintAndEnd(context, json_shapes::Setting(command, report.value, changes), report.text);
}

std::optional<int> Optional(const std::vector<int>& value) {
    // The option's vector tells an absent value from a given one: empty gives nullopt, while a
    // typed 0 gives 0. Only the first element counts.
    return value.empty() ? std::nullopt : std::optional<int>(value.front());
}

void Control(Context& context, const std::string& action) {
    const int32_t handle = context.SelectUnit();
    if (action == "take") {
        context.TakeControl(handle);
        // Keeping control is asked for only after TakeControl has returned, so a take that throws
        // leaves that choice unset.
        context.KeepControlAtEnd();
        Done(context, {{"control", "taken"}, {"keptAfterRun", true}},
             "Control taken; the unit stays under it after this run, and no later run can give it back: "
             "'vrdx4ctl control force' frees the unit.");
    } else if (action == "release") {
        // Control is not taken first here. Taking it would give this run something to release and
        // hide the case that the message below explains.
        const int32_t result = VRDX4_ReleaseControl(handle);
        if (result == VRDX4_ERR_NO_CONTROL) {
            throw CommandError(kExitNoControl,
                               "Giving back control failed: VRDX4_ERR_NO_CONTROL. 'control release' gives back only "
                               "control that the same run of vrdx4ctl took, and this run took none. Control taken "
                               "by another run ('control take', --keep-control) is freed with "
                               "'vrdx4ctl control force'.",
                               result);
        }
        Check(result, "Giving back control");
        Done(context, {{"control", "givenBack"}}, "Control given back.");
    } else {
        // The parser admits only take, release and force, so this branch is force. It does not
        // take control first, since it is meant for a unit that another run may hold.
        Check(VRDX4_ForceRelease(handle), "Forcing control free");
        Done(context, {{"control", "forcedFree"}}, "Control forced free.");
    }
}

void Reset(Context& context, int target) {
    const int32_t handle = context.SelectUnit();
    // Control comes before the reset command. The target needs no check here because the parser
    // has already limited it to 0 to 4.
    context.TakeControl(handle);
    Check(VRDX4_Reset(handle, target), "Reset");
    Done(context, {{"reset", {{"target", target}}}}, fmt::format("Reset of target {} done.", target));
}

void EepromRead(Context& context, const std::string& addressText, int count) {
    // The address and count are checked before a unit is selected, so a usage error is reported
    // without touching a device.
    const uint16_t first = Word(addressText, "ADDR");
    // The sum is computed as int, so it can't wrap at 16 bits. From 0xFFFE (65534), COUNT 2 ends
    // at 65535 and is accepted; COUNT 3 ends at 65536 and is refused.
    if (count < 1 || first + count - 1 > 0xFFFF) {
        throw CommandError(kExitUsage, "COUNT must be at least 1 and keep the addresses within 0 to 0xFFFF");
    }
    const int32_t handle = context.SelectUnit();
    context.TakeControl(handle);  // the address register is written
    nlohmann::json words = nlohmann::json::array();
    std::vector<std::vector<std::string>> rows;
    ItemReads reads;
    const auto print = [&] {
        reads.PrintAndEnd(context, {{"eeprom", words}}, Table({"address", "word", "decimal"}, rows));
    };
    // A unit may move its address register on after a data read; while it does, the next word
    // needs no address write (nor its completion poll), only a read of the register to confirm.
    bool unitMovesOn = true;
    // False at the start, so the first word always writes its address.
    bool addressHeld = false;
    try {
        // Up to the first word that could not be read; the words after it are not read.
        for (int offset = 0; offset < count && reads.Failures().empty(); ++offset) {
            // A requested stop takes effect here, between two words, so the rows collected so far
            // are complete.
            run_end::StopPoint();
            const auto address = static_cast<uint16_t>(first + offset);
            const std::string item = fmt::format("word 0x{:04X}", address);
            uint16_t word = 0;
            // Reading three words from 0x0010 writes that address, reads the data, then reads the
            // register. If it holds 0x0011, the second word skips the address write and 0x0012 is
            // expected next. If it still holds 0x0010, unitMovesOn turns false for good and each
            // later word writes its own address.
            int32_t result = addressHeld ? VRDX4_OK : VRDX4C_SetEEPROMAddress(handle, address);
            if (result == VRDX4_OK) result = VRDX4C_GetEEPROMData(handle, &word);
            // The register is not read after the last word, because no word follows that could use
            // the answer.
            if (unitMovesOn && result == VRDX4_OK && offset + 1 < count) {
                uint16_t held = 0;
                // A failed register read counts as not moving on, which costs only the address
                // writes. The comparison is done in int, so address + 1 does not wrap to 0.
                unitMovesOn = VRDX4C_GetEEPROMAddress(handle, &held) == VRDX4_OK && held == address + 1;
            }
            // After a failed word this may be true without a fresh check, but no word relies on
            // it: the loop ends at the first failure.
            addressHeld = unitMovesOn;
            // Read comes first because it is given the result, while Text and Failed below are
            // given only the item name. The address in the name keeps the items apart.
            words.push_back({{"address", address}, {"word", reads.Read(item, result, word)}});
            rows.push_back({fmt::format("0x{:04X}", address), reads.Text(item, fmt::format("0x{:04X}", word)),
                            reads.Failed(item) ? "" : std::to_string(word)});
        }
    } catch (const run_end::Interrupted&) {
        // The words read so far are printed, unless the output is what failed.
        run_end::Report(fmt::format("{} of {} EEPROM words were read.", words.size(), count));
        if (!words.empty() && run_end::StopSignal() != SIGPIPE) {
            context.Print({{"eeprom", words}}, Table({"address", "word", "decimal"}, rows));
        }
        // Thrown on so that the interruption decides how the run ends; the normal print below is
        // not reached.
        throw;
    }
    print();
}

void EepromWrite(Context& context, const std::string& addressText, const std::string& wordText) {
    // Both texts are parsed before the unit is selected, so a mistyped WORD is refused before the
    // address register changes.
    const uint16_t address = Word(addressText, "ADDR");
    const uint16_t word = Word(wordText, "WORD");
    const int32_t handle = context.SelectUnit();
    context.TakeControl(handle);
    // The address goes first because the data command carries none and writes where the register
    // points. Each result is checked before the next step, so a refused address is not followed by
    // a write to an older one.
    Check(VRDX4C_SetEEPROMAddress(handle, address), "Setting the EEPROM address");
    Check(VRDX4C_SetEEPROMData(handle, word), "Writing the EEPROM");
    Done(context, {{"eeprom", {{"address", address}, {"word", word}}}},
         fmt::format("EEPROM word 0x{:04X} written at 0x{:04X}.", word, address));
}

}  // namespace

void RegisterDeviceCommands(CLI::App& app, Context& context) {
    app.add_subcommand("zero-calib", "Run the colour sensor's zero calibration (the arm must be closed)")
        ->callback([&context] { RunSetting(context, "zero-calib", true, settings::ZeroCalibration); });

    auto* arm = app.add_subcommand("arm", "Open or close the colour sensor's arm, or show its status");
    // The option variables in this function are static because CLI11 keeps references to them and
    // fills them in when it parses, after this function has returned. It also lets the inner
    // lambdas use them without capturing them. A second registration in the same process would
    // share them.
    static std::string armAction;
    arm->add_option("action", armAction, "open, close or status")
        ->required()
        ->check(CLI::IsMember(settings::kArmActions));
    arm->callback([&context] {
        // Open and close count as changes for the JSON shape; status only shows.
        RunSetting(context, "arm", armAction != "status", [](int32_t handle, const settings::TakeControl& take) {
            return settings::Arm(handle, armAction, take);
        });
    });

    auto* mode = app.add_subcommand("mode", "Show the sensor mode, or set it to 0 or 1");
    // A vector, not an int, because 0 is a valid mode: left empty it means show, and holding 0 it
    // means set mode 0.
    static std::vector<int> modeValue;
    mode->add_option("mode", modeValue, "0 or 1")
        ->expected(0, 1)
        ->check(WholeNumberFrom(0, settings::kHighestSensorMode));
    mode->callback([&context] {
        RunSetting(context, "mode", !modeValue.empty(), [](int32_t handle, const settings::TakeControl& take) {
            return settings::SensorMode(handle, Optional(modeValue), take);
        });
    });

    auto* control = app.add_subcommand(
        "control", "Take control and keep it after the run, give back control this run took, or force the unit free");
    control->footer(
        "take     takes control of the unit and keeps it when the run ends, as --keep-control does. The unit\n"
        "         gives its PIN to the run that took control, so no later run can give it back:\n"
        "         'vrdx4ctl control force' frees the unit.\n"
        "release  gives back only control that the same run took (so, on its own, there is none to give\n"
        "         back); control taken by another run is freed with 'vrdx4ctl control force'.\n"
        "force    frees the unit, whoever holds control.\n");
    static std::string controlAction;
    control->add_option("action", controlAction, "take, release or force")
        ->required()
        ->check(CLI::IsMember({"take", "release", "force"}));
    control->callback([&context] { Control(context, controlAction); });

    auto* reset = app.add_subcommand("reset", "Reset one of the unit's five targets, 0 to 4");
    static int resetTarget = 0;
    reset->add_option("target", resetTarget, "0 to 4")->required()->check(WholeNumberFrom(0, 4));
    reset->callback([&context] { Reset(context, resetTarget); });

    auto* eeprom = app.add_subcommand("eeprom", "Read or write 16-bit words of the unit's EEPROM");
    // Without read or write after it, eeprom is refused by the parser.
    eeprom->require_subcommand(1);
    auto* eepromRead = eeprom->add_subcommand("read", "Read COUNT words (default 1) from ADDR on");
    // Kept as text and parsed by Word when the command runs, so that 0x-prefixed hex is accepted
    // and the error names ADDR.
    static std::string readAddress;
    static int readCount = 1;
    eepromRead->add_option("ADDR", readAddress, "Address, 0 to 0xFFFF")->required();
    // 65536 words is the whole address space, so that count passes the later check only from ADDR
    // 0: 0 + 65536 - 1 = 65535.
    eepromRead->add_option("COUNT", readCount, "How many words, 1 to 65536")->check(WholeNumberFrom(1, 65536));
    eepromRead->callback([&context] { EepromRead(context, readAddress, readCount); });
    auto* eepromWrite = eeprom->add_subcommand("write", "Write WORD at ADDR");
    static std::string writeAddress;
    static std::string writeWord;
    eepromWrite->add_option("ADDR", writeAddress, "Address, 0 to 0xFFFF")->required();
    eepromWrite->add_option("WORD", writeWord, "Word, 0 to 0xFFFF")->required();
    eepromWrite->callback([&context] { EepromWrite(context, writeAddress, writeWord); });

    auto* gain = app.add_subcommand("gain", "Show the colour sensor's gain, or set MODE FLAG1 FLAG2 FLAG3");
    static std::vector<int> gainSetting;
    // The range check looks at each value by itself. The number of values is not settled here
    // beyond the limit of four; the vector goes to settings::Gain as typed.
    gain->add_option("setting", gainSetting, "MODE (0 or 1) and three flags (0 or 1)")
        ->expected(0, 4)
        ->check(WholeNumberFrom(0, settings::kHighestGainValue));
    gain->callback([&context] {
        RunSetting(context, "gain", !gainSetting.empty(), [](int32_t handle, const settings::TakeControl& take) {
            return settings::Gain(handle, gainSetting, take);
        });
    });

    auto* range = app.add_subcommand("range", "Show the front illuminance sensor's range, or set it to low or full");
    // Empty means that no range was given, which makes the command show the current one.
    static std::string rangeValue;
    range->add_option("range", rangeValue, "low or full")->check(CLI::IsMember(settings::kFrontRanges));
    range->callback([&context] {
        RunSetting(context, "range", !rangeValue.empty(), [](int32_t handle, const settings::TakeControl& take) {
            return settings::FrontRange(handle, rangeValue, take);
        });
    });

    auto* presence =
        app.add_subcommand("presence", "Show the presence sensor, or switch it on or off, or set its mode");
    static std::string presenceOnOff;
    static std::vector<int> presenceMode;
    presence->add_option("state", presenceOnOff, "on or off")->check(CLI::IsMember(settings::kPresenceStates));
    presence->add_option("--mode", presenceMode, "Detection mode, 0 to 3")
        ->expected(0, 1)
        ->check(WholeNumberFrom(0, settings::kHighestPresenceMode));
    presence->callback([&context] {
        // Either the state or the mode makes this a change, and both can be given in one run,
        // since they go to settings::Presence in a single call.
        const bool changes = !presenceOnOff.empty() || !presenceMode.empty();
        RunSetting(context, "presence", changes, [](int32_t handle, const settings::TakeControl& take) {
            return settings::Presence(handle, presenceOnOff, Optional(presenceMode), take);
        });
    });
}

}  // namespace vrdx4ctl
