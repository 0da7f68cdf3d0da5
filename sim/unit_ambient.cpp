// The ambient sensors of a simulated unit: the front and upper illuminance sensors and the
// human-presence sensor, reading the light and the person that the settings describe.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <span>

#include "unit_behaviour.h"
#include "unit_pages.h"

namespace vrdx4::sim {
namespace {

constexpr uint8_t kCodeFrontRange = 0x20;
constexpr uint8_t kCodeFrontLux = 0x21;
constexpr uint8_t kCodeUpperLux = 0x22;
constexpr uint8_t kCodeFrontVolt = 0x23;
constexpr uint8_t kCodeUpperVolt = 0x24;
constexpr uint8_t kCodePresenceOnOff = 0x40;
constexpr uint8_t kCodePresenceStatus = 0x41;
constexpr uint8_t kCodePresenceMode = 0x42;
constexpr uint8_t kCodePresenceCorrectionShort = 0x41;
constexpr uint8_t kCodePresenceCorrectionLong = 0x42;
constexpr uint8_t kCodePresenceVolt = 0x43;
constexpr uint8_t kCodePresenceDistance = 0x44;

// The simulator's light sensors: the reading is the amplifier's output in mV, up to 5000 mV. The
// front sensor's range 0 (Low) gives 2.5 mV per lux up to 2000 lux, range 1 (Full) 0.05 mV per lux up
// to 100000 lux; the upper sensor always works as the front one does in Low.
struct LightScale {
    double maxLux;
    double mvPerLux;
};
constexpr LightScale kLowRange{2000.0, 2.5};
constexpr LightScale kFullRange{100000.0, 0.05};
constexpr double kFullScaleMv = 5000.0;
constexpr double kLargestLux = 65535.99;

// The simulator's presence sensor: an infrared distance sensor whose 10-bit reading falls as
// 192000 / (distance + 48 mm), 552 at 300 mm and 154 at 1200 mm, the two points of its factory
// correction records; with nobody there it reads the background of 40.
constexpr double kIrCurve = 192000.0;
constexpr double kIrOffsetMm = 48.0;
constexpr double kIrBackground = 40.0;
constexpr double kIrFullScale = 1023.0;
constexpr double kShortPointMm = 300.0;
constexpr double kLongPointMm = 1200.0;
constexpr uint8_t kNobodyThere = 0;
constexpr uint8_t kSomeoneThere = 1;

Bytes WordBytes(uint16_t word) { return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)}; }

Bytes RoundedWord(double value) {
    return WordBytes(static_cast<uint16_t>(std::clamp(std::round(value), 0.0, 65535.0)));
}

// Integer part and hundredths, each a little-endian word.
Bytes LuxBytes(double lux) {
    const long hundredths = std::lround(std::clamp(lux, 0.0, kLargestLux) * 100.0);
    Bytes payload = WordBytes(static_cast<uint16_t>(hundredths / 100));
    const Bytes fraction = WordBytes(static_cast<uint16_t>(hundredths % 100));
    payload.insert(payload.end(), fraction.begin(), fraction.end());
    return payload;
}

double IrReading(double distanceMm) { return std::min(kIrCurve / (distanceMm + kIrOffsetMm), kIrFullScale); }

// A correction record: the distance in mm, then the reading there.
Bytes CorrectionRecord(double distanceMm) {
    Bytes record = RoundedWord(distanceMm);
    const Bytes reading = RoundedWord(IrReading(distanceMm));
    record.insert(record.end(), reading.begin(), reading.end());
    return record;
}

bool LowByteSet(const DeviceModel& unit, uint16_t page, uint8_t code) {
    const Bytes word = unit.Register(page, code);
    return !word.empty() && word[0] != 0;
}

// Relative noise: each value times 1 + noise * g, g standard normal, from one generator per unit.
class Jitter {
public:
    Jitter(uint32_t seed, double noise) : random_(Seeded(seed)), noise_(noise) {}
    double operator()(double value) { return std::max(0.0, value * (1.0 + noise_ * normal_(random_))); }

private:
    // A stream of its own, apart from the colour sensor's noise.
    static std::mt19937 Seeded(uint32_t seed) {
        std::seed_seq sequence{seed, 0xA3B1u};
        return std::mt19937(sequence);
    }

    std::mt19937 random_;
    std::normal_distribution<double> normal_{0.0, 1.0};
    double noise_;
};

// A start write that measures and keeps the result for reads of the same code.
void OnMeasure(DeviceModel& model, uint16_t page, uint8_t code, std::function<Bytes(DeviceModel&)> measure) {
    model.OnWrite(page, code, [page, code, measure](DeviceModel& unit, std::span<const uint8_t>) {
        unit.SetRegister(page, code, measure(unit));
        return true;
    });
}

void InstallIlluminanceBehaviour(DeviceModel& model, const UnitSettings& settings,
                                 const std::shared_ptr<Jitter>& jitter) {
    model.SetRegister(kPageUnit, kCodeFrontRange, WordBytes(0));
    const auto frontScale = [](const DeviceModel& unit) {
        return LowByteSet(unit, kPageUnit, kCodeFrontRange) ? kFullRange : kLowRange;
    };
    const double front = settings.frontLux;
    const double upper = settings.upperLux;
    OnMeasure(model, kPageUnit, kCodeFrontLux,
              [=](DeviceModel& unit) { return LuxBytes(std::min((*jitter)(front), frontScale(unit).maxLux)); });
    OnMeasure(model, kPageUnit, kCodeUpperLux,
              [=](DeviceModel&) { return LuxBytes(std::min((*jitter)(upper), kLowRange.maxLux)); });
    OnMeasure(model, kPageUnit, kCodeFrontVolt, [=](DeviceModel& unit) {
        return RoundedWord(std::min((*jitter)(front)*frontScale(unit).mvPerLux, kFullScaleMv));
    });
    OnMeasure(model, kPageUnit, kCodeUpperVolt,
              [=](DeviceModel&) { return RoundedWord(std::min((*jitter)(upper)*kLowRange.mvPerLux, kFullScaleMv)); });
}

void InstallPresenceBehaviour(DeviceModel& model, const UnitSettings& settings, const std::shared_ptr<Jitter>& jitter) {
    // On, in detection mode 0; the mode is kept for the host, the person stands within every mode's reach.
    model.SetRegister(kPageUnit, kCodePresenceOnOff, WordBytes(1));
    model.SetRegister(kPageUnit, kCodePresenceMode, WordBytes(0));
    const double distanceMm = settings.presenceDistanceMm;
    model.OnRead(kPageUnit, kCodePresenceStatus, [distanceMm](DeviceModel& unit, size_t) {
        const bool on = LowByteSet(unit, kPageUnit, kCodePresenceOnOff);
        return WordBytes(on && distanceMm > 0 ? kSomeoneThere : kNobodyThere);
    });
    // The correction records are kept for the host; the simulated curve stays as it is.
    model.SetRegister(kPageUnitMode, kCodePresenceCorrectionShort, CorrectionRecord(kShortPointMm));
    model.SetRegister(kPageUnitMode, kCodePresenceCorrectionLong, CorrectionRecord(kLongPointMm));
    // The raw measurements run whatever the on/off flag, as the sensor mode that allows them is the
    // one for setting the sensor up. A distance of 0 means nobody in reach.
    OnMeasure(model, kPageUnitMode, kCodePresenceVolt, [=](DeviceModel&) {
        return RoundedWord(distanceMm > 0 ? IrReading((*jitter)(distanceMm)) : kIrBackground);
    });
    OnMeasure(model, kPageUnitMode, kCodePresenceDistance,
              [=](DeviceModel&) { return RoundedWord(distanceMm > 0 ? (*jitter)(distanceMm) : 0.0); });
}

}  // namespace

void InstallAmbientBehaviour(DeviceModel& model, const UnitSettings& settings) {
    const auto jitter = std::make_shared<Jitter>(settings.seed, settings.noise);
    InstallIlluminanceBehaviour(model, settings, jitter);
    InstallPresenceBehaviour(model, settings, jitter);
}

}  // namespace vrdx4::sim
