/*
 * Runs settings calls on a device handle and turns the outcome into a Report of JSON and printable
 * text. Where a call would change the unit, takeControl runs first, and the write's result code
 * goes to Check or is turned into a CommandError. The functions with a setting to show then read
 * it back, even when nothing was changed. Read-back codes go into the report's reads, not to
 * Check, so they are handled item by item. Text uses the same keys as Read, and the JSON is built
 * before the text.
 */
#include "unit_settings.h"

#include <fmt/format.h>

#include "VRDX4.h"
#include "context.h"
#include "output.h"
#include "unit_info.h"

namespace vrdx4ctl::settings {

Report ZeroCalibration(int32_t handle, const TakeControl& takeControl) {
    takeControl();
    const int32_t result = VRDX4_DoColorSensorZeroCalib(handle);
    // This code is handled ahead of the general Check so that the user is told to close the arm
    // first; other results go to Check.
    if (result == VRDX4_ERR_FAIL) {
        throw CommandError(kExitDeviceFailed,
                           "Zero calibration failed: VRDX4_ERR_FAIL. It needs the arm closed: "
                           "'vrdx4ctl arm close', then try again.",
                           result);
    }
    Check(result, "Zero calibration");
    const std::string done = "Zero calibration done.";
    // Calibration has no setting to read back, so the reads part stays empty.
    return {{{"done", done}}, done + "\n", {}};
}

Report Arm(int32_t handle, const std::string& action, const TakeControl& takeControl) {
    // An action other than "status" or "open" closes the arm, so callers must pass only the values
    // in kArmActions.
    if (action != "status") {
        takeControl();
        Check(action == "open" ? VRDX4_ColorSensorOpen(handle) : VRDX4_ColorSensorClose(handle),
              action == "open" ? "Opening the arm" : "Closing the arm");
    }
    int32_t status = 0;
    uint32_t moves = 0;
    const int32_t statusRead = VRDX4_ColorSensorStatus(handle, &status);
    const int32_t movesRead = VRDX4_GetColorSensorNumMove(handle, &moves);
    // The name is worked out whatever statusRead says. If a failed read leaves status at 0, this
    // is "closed", so it must be reported only together with the read code.
    const std::string state = status == 1 ? "open" : status == 0 ? "closed" : "unknown";
    Report report;
    report.value = {{"arm", report.reads.Read("arm", statusRead, state)},
                    {"moves", report.reads.Read("moves", movesRead, moves)}};
    report.text = Fields(
        {{"arm", report.reads.Text("arm", state)}, {"moves", report.reads.Text("moves", std::to_string(moves))}});
    return report;
}

Report SensorMode(int32_t handle, std::optional<int> mode, const TakeControl& takeControl) {
    // The test is for presence, not value: mode 0 is written like any other, and only an absent
    // mode skips the write. The range is not checked here.
    if (mode) {
        takeControl();
        Check(VRDX4_SetSensorMode(handle, *mode), "Setting the sensor mode");
    }
    int32_t now = 0;
    const int32_t read = VRDX4_GetSensorMode(handle, &now);
    Report report;
    report.value = {{"sensorMode", report.reads.Read("sensorMode", read, now)}};
    report.text = "sensor mode " + report.reads.Text("sensorMode", std::to_string(now)) + "\n";
    return report;
}

Report Gain(int32_t handle, const std::vector<int>& setting, const TakeControl& takeControl) {
    if (!setting.empty()) {
        // Counting before takeControl means a wrong count ends as a usage error with no control
        // taken. The values go on unchecked: 1 1 1 0 sends mode 1, then flags 1, 1 and 0.
        if (setting.size() != 4) {
            throw CommandError(kExitUsage, "gain takes MODE and three flags, e.g. 'vrdx4ctl gain 1 1 1 0'");
        }
        takeControl();
        // One command each: the library's combined call reports success when only one write failed.
        Check(VRDX4C_SetColorSensorGainMode(handle, setting[0]), "Setting the gain mode");
        Check(VRDX4C_SetColorSensorGainSetting(handle, setting[1], setting[2], setting[3]), "Setting the gain flags");
    }
    Report report;
    const auto [mode, flags] = ReadGain(handle, report.reads, "mode", "flags");
    // Either part may come back as something without a number in it. Converting a JSON null to int
    // throws, so flags are unpacked only from an array, and the mode below only when it is not
    // null.
    const std::string flagsText =
        flags.is_array() ? fmt::format("{} {} {}", flags[0].get<int>(), flags[1].get<int>(), flags[2].get<int>()) : "";
    report.value = {{"mode", mode}, {"flags", flags}};
    report.text =
        Fields({{"gain mode", report.reads.Text("mode", mode.is_null() ? "" : std::to_string(mode.get<int>()))},
                {"flags", report.reads.Text("flags", flagsText)}});
    return report;
}

Report FrontRange(int32_t handle, const std::string& range, const TakeControl& takeControl) {
    if (!range.empty()) {
        takeControl();
        // Every non-empty range except "full" is written as 0, the low range.
        Check(VRDX4_SetFrontIlluminanceSensorRange(handle, range == "full" ? 1 : 0), "Setting the front range");
    }
    int32_t now = 0;
    const int32_t read = VRDX4_GetFrontIlluminanceSensorRange(handle, &now);
    const std::string name = now ? "full" : "low";
    Report report;
    report.value = {{"frontRange", report.reads.Read("frontRange", read, name)}};
    report.text = "front range " + report.reads.Text("frontRange", name) + "\n";
    return report;
}

Report Presence(int32_t handle, const std::string& onOff, std::optional<int> mode, const TakeControl& takeControl) {
    // The two changes are independent, but control is taken once for both, before the first write.
    if (!onOff.empty() || mode) takeControl();
    if (!onOff.empty())
        Check(VRDX4_SetHumanDetectOnOff(handle, onOff == "on" ? 1 : 0), "Switching the presence sensor");
    if (mode) Check(VRDX4_SetHumanDetectMode(handle, *mode), "Setting the presence detection mode");
    int32_t on = 0, detectMode = 0, status = 0;
    // Each item keeps its own read code, so one failed read does not stop the other two from being
    // reported.
    const int32_t onRead = VRDX4_GetHumanDetectOnOff(handle, &on);
    const int32_t modeRead = VRDX4_GetHumanDetectMode(handle, &detectMode);
    const int32_t statusRead = VRDX4_GetHumanDetectStatus(handle, &status);
    Report report;
    ItemReads& reads = report.reads;
    report.value = {{"on", reads.Read("on", onRead, on == 1)},
                    {"mode", reads.Read("mode", modeRead, detectMode)},
                    {"someoneThere", reads.Read("someoneThere", statusRead, status == 1)}};
    report.text = Fields({{"presence sensor", reads.Text("on", on ? "on" : "off")},
                          {"detection mode", reads.Text("mode", std::to_string(detectMode))},
                          {"someone there", reads.Text("someoneThere", status ? "yes" : "no")}});
    return report;
}

}  // namespace vrdx4ctl::settings
