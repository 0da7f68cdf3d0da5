// The colour sensor of a simulated unit: its own identity, the arm, warming-up, jig mode, gain, the
// measurements of the patch in front of it and the zero calibration.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "fixed_text.h"
#include "unit_behaviour.h"
#include "unit_pages.h"

namespace vrdx4::sim {
namespace {

constexpr uint8_t kCodeSensorSerial = 0x61;
constexpr uint8_t kCodeSensorFirmware = 0x62;
constexpr uint8_t kCodeArmStatus = 0x63;
constexpr uint8_t kCodeArmMoveCounter = 0x64;
constexpr uint8_t kCodeMeasureMode = 0x65;
constexpr uint8_t kCodeMeasureResult = 0x66;
constexpr uint8_t kCodeZeroCalib = 0x67;
constexpr uint8_t kCodeWarmingUp = 0x68;
constexpr uint8_t kCodeJigMode = 0x68;
constexpr uint8_t kCodeJigCountStart = 0x69;
constexpr uint8_t kCodeJigCountResult = 0x6a;
constexpr uint8_t kCodeGainMode = 0x6b;
constexpr uint8_t kCodeGainSetting = 0x6c;

// The colour sensor's own serial number and firmware version, fixed text of the simulator's choice.
constexpr std::string_view kSensorSerial = "OC024817";
constexpr std::string_view kSensorFirmware = "V2.13.0412";

constexpr uint8_t kArmClosed = 0;
constexpr uint8_t kArmOpen = 1;
constexpr uint8_t kJigWordOn = 1;
constexpr uint8_t kJigWordOff = 2;
constexpr uint8_t kModeXyz = 0;
constexpr uint8_t kModeRgb = 1;
constexpr uint8_t kModeCounts = 2;
constexpr uint8_t kZeroCalibDone = 0;
constexpr uint8_t kZeroCalibArmOpen = 1;

// The simulator's sensor: a 24-bit converter per channel giving 1000 counts per cd/m2 at low gain and
// 16 times that at high gain, so that a 120 cd/m2 white reads 1.92 million counts at high gain and
// only patches above about 1000 cd/m2 need low gain.
constexpr double kCountsPerCdm2 = 1000.0;
constexpr double kHighGain = 16.0;
constexpr double kFullScaleCounts = 16777215.0;

// CIE XYZ to linear sRGB (D65): a D65 white of Y cd/m2 gives R = G = B = Y.
constexpr std::array<std::array<double, 3>, 3> kXyzToRgb{{
    {3.2406, -1.5372, -0.4986},
    {-0.9689, 1.8758, 0.0415},
    {0.0557, -0.2040, 1.0570},
}};

constexpr size_t kFieldSize = 11;

using Triple = std::array<double, 3>;

uint16_t WordOf(const Bytes& payload, size_t offset = 0) {
    return static_cast<uint16_t>(payload.size() >= offset + 2 ? payload[offset] | payload[offset + 1] << 8 : 0);
}

Bytes WordBytes(uint16_t word) { return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)}; }

Bytes CounterBytes(uint32_t count) {
    return {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count >> 16),
            static_cast<uint8_t>(count >> 24)};
}

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

int64_t NowMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// The warm-up start as StartWarmingUp stores it: milliseconds of the steady clock, little-endian.
Bytes Stamp(int64_t ms) {
    Bytes stamp(8);
    for (size_t index = 0; index < stamp.size(); ++index) stamp[index] = static_cast<uint8_t>(ms >> (8 * index));
    return stamp;
}

int64_t StampMs(const Bytes& stamp) {
    int64_t ms = 0;
    for (size_t index = 0; index < stamp.size(); ++index) ms |= static_cast<int64_t>(stamp[index]) << (8 * index);
    return ms;
}

bool WarmingUp(const DeviceModel& unit, uint32_t warmUpMs) {
    const auto stamp = unit.Value(kWarmUpStartKey);
    return stamp && stamp->size() == 8 && NowMs() - StampMs(*stamp) < static_cast<int64_t>(warmUpMs);
}

// A number as 11 characters of fixed-point text with as many decimals as fit, right-aligned.
Bytes FieldText(double value) {
    const std::string text = FittedFixedText(value, kFieldSize);
    Bytes field(kFieldSize - text.size(), ' ');
    field.insert(field.end(), text.begin(), text.end());
    return field;
}

// The three values as the unit's 35-byte result record: three text fields joined by commas.
Bytes ResultRecord(const Triple& values) {
    Bytes record;
    for (double value : values) {
        if (!record.empty()) record.push_back(',');
        const Bytes field = FieldText(value);
        record.insert(record.end(), field.begin(), field.end());
    }
    return record;
}

// Relative noise: each value times 1 + noise * g, g standard normal, from one generator per unit.
class Jitter {
public:
    Jitter(uint32_t seed, double noise) : random_(seed), noise_(noise) {}
    double operator()(double value) { return std::max(0.0, value * (1.0 + noise_ * normal_(random_))); }

private:
    std::mt19937 random_;
    std::normal_distribution<double> normal_{0.0, 1.0};
    double noise_;
};

struct Reading {
    Triple xyz;
    Triple counts;
};

// Gain mode 0 lets the unit choose each channel's gain (high unless it would saturate); mode 1 takes
// the three gain flags, X, Y and Z, where a set flag selects high gain.
Triple ChannelGains(const DeviceModel& unit, const Triple& seen) {
    const bool manual = (WordOf(unit.Register(kPageColourData, kCodeGainMode)) & 0xFF) != 0;
    const Bytes setting = unit.Register(kPageColourData, kCodeGainSetting);
    Triple gains{};
    for (size_t channel = 0; channel < gains.size(); ++channel) {
        const bool high = manual ? (WordOf(setting, 2 * channel) & 0xFF) != 0
                                 : seen[channel] * kCountsPerCdm2 * kHighGain <= kFullScaleCounts;
        gains[channel] = high ? kHighGain : 1.0;
    }
    return gains;
}

// With the arm closed the sensor faces its cover and sees no light.
Reading Measure(const DeviceModel& unit, const UnitSettings& settings, Jitter& jitter) {
    const bool open = (WordOf(unit.Register(kPageUnit, kCodeArmStatus)) & 0xFF) == kArmOpen;
    Triple seen{};
    for (size_t channel = 0; channel < seen.size(); ++channel) {
        seen[channel] = open ? jitter(settings.patchXyz[channel]) : 0.0;
    }
    const Triple gains = ChannelGains(unit, seen);
    Reading reading{};
    for (size_t channel = 0; channel < seen.size(); ++channel) {
        const double perCdm2 = kCountsPerCdm2 * gains[channel];
        reading.counts[channel] = std::min(std::round(seen[channel] * perCdm2), kFullScaleCounts);
        reading.xyz[channel] = reading.counts[channel] / perCdm2;
    }
    return reading;
}

Triple Rgb(const Triple& xyz) {
    Triple rgb{};
    for (size_t row = 0; row < rgb.size(); ++row) {
        double sum = 0.0;
        for (size_t column = 0; column < xyz.size(); ++column) sum += kXyzToRgb[row][column] * xyz[column];
        rgb[row] = std::max(0.0, sum);
    }
    return rgb;
}

void InstallStateBehaviour(DeviceModel& model, const UnitSettings& settings) {
    model.SetRegister(kPageUnit, kCodeSensorSerial, TextBytes(kSensorSerial));
    model.SetRegister(kPageUnit, kCodeSensorFirmware, TextBytes(kSensorFirmware));
    // The arm starts open, in front of the patch; the counter counts the moves it has made.
    model.SetRegister(kPageUnit, kCodeArmStatus, WordBytes(kArmOpen));
    model.SetRegister(kPageUnit, kCodeArmMoveCounter, CounterBytes(0));
    model.OnWrite(kPageUnit, kCodeArmStatus, [](DeviceModel& unit, std::span<const uint8_t> payload) {
        const uint8_t wanted = payload.empty() ? kArmClosed : payload[0];
        if (wanted != kArmClosed && wanted != kArmOpen) return false;
        if (WordOf(unit.Register(kPageUnit, kCodeArmStatus)) != wanted) {
            const Bytes counter = unit.Register(kPageUnit, kCodeArmMoveCounter);
            const uint32_t moves = static_cast<uint32_t>(WordOf(counter, 2)) << 16 | WordOf(counter);
            unit.SetRegister(kPageUnit, kCodeArmMoveCounter, CounterBytes(moves + 1));
        }
        unit.SetRegister(kPageUnit, kCodeArmStatus, WordBytes(wanted));
        return true;
    });
    // Warming-up runs for settings.warmUpMs from its start; writing 1 starts it again, 0 ends it.
    const uint32_t warmUpMs = settings.warmUpMs;
    model.OnRead(kPageUnit, kCodeWarmingUp,
                 [warmUpMs](DeviceModel& unit, size_t) { return WordBytes(WarmingUp(unit, warmUpMs) ? 1 : 0); });
    model.OnWrite(kPageUnit, kCodeWarmingUp, [warmUpMs](DeviceModel& unit, std::span<const uint8_t> payload) {
        const uint8_t flag = payload.empty() ? 0 : payload[0];
        if (flag > 1) return false;
        if (flag == 1) {
            StartWarmingUp(unit);
        } else {
            unit.SetValue(kWarmUpStartKey, Stamp(NowMs() - warmUpMs));
        }
        return true;
    });
    // Jig mode is switched on by the word 1 and off by the word 2, and reported as 1 or 0.
    model.SetRegister(kPageColourData, kCodeJigMode, WordBytes(0));
    model.OnWrite(kPageColourData, kCodeJigMode, [](DeviceModel& unit, std::span<const uint8_t> payload) {
        const uint8_t word = payload.empty() ? 0 : payload[0];
        if (word != kJigWordOn && word != kJigWordOff) return false;
        unit.SetRegister(kPageColourData, kCodeJigMode, WordBytes(word == kJigWordOn ? 1 : 0));
        return true;
    });
    // Gain: automatic, with every flag set for when the host switches to the flags.
    model.SetRegister(kPageColourData, kCodeGainMode, WordBytes(0));
    model.SetRegister(kPageColourData, kCodeGainSetting, {1, 0, 1, 0, 1, 0});
}

void InstallMeasureBehaviour(DeviceModel& model, const UnitSettings& settings) {
    auto jitter = std::make_shared<Jitter>(settings.seed, settings.noise);
    model.SetRegister(kPageUnit, kCodeMeasureMode, WordBytes(kModeXyz));
    model.SetRegister(kPageUnit, kCodeMeasureResult, ResultRecord({}));
    model.OnWrite(kPageUnit, kCodeMeasureMode, [settings, jitter](DeviceModel& unit, std::span<const uint8_t> payload) {
        const uint8_t mode = payload.empty() ? kModeXyz : payload[0];
        if (mode > kModeCounts) return false;
        const Reading reading = Measure(unit, settings, *jitter);
        const Triple values = mode == kModeXyz ? reading.xyz : mode == kModeRgb ? Rgb(reading.xyz) : reading.counts;
        unit.SetRegister(kPageUnit, kCodeMeasureMode, WordBytes(mode));
        unit.SetRegister(kPageUnit, kCodeMeasureResult, ResultRecord(values));
        return true;
    });
    // The jig reads the same counts; the start's own code then reports that a result is present.
    model.SetRegister(kPageColourData, kCodeJigCountStart, WordBytes(0));
    model.SetRegister(kPageColourData, kCodeJigCountResult, ResultRecord({}));
    model.OnWrite(kPageColourData, kCodeJigCountStart, [settings, jitter](DeviceModel& unit, std::span<const uint8_t>) {
        unit.SetRegister(kPageColourData, kCodeJigCountResult, ResultRecord(Measure(unit, settings, *jitter).counts));
        unit.SetRegister(kPageColourData, kCodeJigCountStart, WordBytes(1));
        return true;
    });
    // The zero calibration needs the dark behind the closed arm; with the arm open it reports 1.
    model.SetRegister(kPageUnit, kCodeZeroCalib, WordBytes(kZeroCalibDone));
    model.OnWrite(kPageUnit, kCodeZeroCalib, [](DeviceModel& unit, std::span<const uint8_t>) {
        const bool closed = WordOf(unit.Register(kPageUnit, kCodeArmStatus)) == kArmClosed;
        unit.SetRegister(kPageUnit, kCodeZeroCalib, WordBytes(closed ? kZeroCalibDone : kZeroCalibArmOpen));
        return true;
    });
}

}  // namespace

void InstallColourSensorBehaviour(DeviceModel& model, const UnitSettings& settings) {
    InstallStateBehaviour(model, settings);
    InstallMeasureBehaviour(model, settings);
}

}  // namespace vrdx4::sim
