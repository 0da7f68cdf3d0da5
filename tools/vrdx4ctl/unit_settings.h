#pragma once

// The unit's settings that 'vrdx4ctl' changes and shows (arm, zero calibration, sensor mode, gain,
// front range, presence sensor): the same calls, checks and messages for the command line and the
// web console. Each changes what it is given (after takeControl), then reads the setting back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "item_reads.h"

namespace vrdx4ctl::settings {

// The values that the settings take.
inline const std::vector<std::string> kArmActions = {"open", "close", "status"};
inline const std::vector<std::string> kFrontRanges = {"low", "full"};
inline const std::vector<std::string> kPresenceStates = {"on", "off"};
inline constexpr int kHighestSensorMode = 1;
inline constexpr int kHighestGainValue = 1;
inline constexpr int kHighestPresenceMode = 3;

// The setting as read back: the JSON value, the text the command prints, and the items that could
// not be read.
struct Report {
    nlohmann::json value;
    std::string text;
    ItemReads reads;
};

using TakeControl = std::function<void()>;

Report ZeroCalibration(int32_t handle, const TakeControl& takeControl);
// action: "open", "close" or "status" (nothing changed).
Report Arm(int32_t handle, const std::string& action, const TakeControl& takeControl);
Report SensorMode(int32_t handle, std::optional<int> mode, const TakeControl& takeControl);
// setting: empty (nothing changed), or MODE and three flags.
Report Gain(int32_t handle, const std::vector<int>& setting, const TakeControl& takeControl);
// range: "", "low" or "full".
Report FrontRange(int32_t handle, const std::string& range, const TakeControl& takeControl);
// onOff: "", "on" or "off".
Report Presence(int32_t handle, const std::string& onOff, std::optional<int> mode, const TakeControl& takeControl);

}  // namespace vrdx4ctl::settings
