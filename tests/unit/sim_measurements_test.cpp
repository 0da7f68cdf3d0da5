/*
 * Tests the readings a simulated unit gives through the library's measuring calls: colour,
 * illuminance, presence, arm position and warm-up. A test builds settings, adds a unit on one of
 * three channels with control held, calls the library and compares the result with a value worked
 * out from the settings. Noise is set to 0 where exact numbers are expected; elsewhere the checks
 * allow a tolerance. On the monitor channels some tests also look into the exchange log, to check
 * the bytes behind a value. Tests that need sensor mode 1 set it themselves.
 */
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "device_test.h"
#include "unit_behaviour.h"

namespace vrdx4::test {
namespace {

// How a simulated unit is reached: found on the monitor channel, registered there as a TQ580
// device, or on a serial port.
enum class Reach { MonitorUnit, Tq580, Serial };

struct Channel {
    const char* name;
    Reach reach;
};
// Tests that loop over this table expect the same results on all three channels; the name tells in
// a failure which one it was.
constexpr Channel kChannels[] = {
    {"monitor unit", Reach::MonitorUnit},
    {"TQ580 device", Reach::Tq580},
    {"serial unit", Reach::Serial},
};

using Triple = std::array<double, 3>;

// Settings under which the library's virtual clock sees every write done and the sensor warm.
sim::UnitSettings Quick(double noise = 0.002) {
    // The default noise of 0.002 suits checks with a tolerance. Passing 0.0 makes readings exact
    // and repeatable to the last digit.
    sim::UnitSettings settings;
    settings.writeDurationMs = 0;
    settings.warmUpMs = 0;
    settings.noise = noise;
    return settings;
}

class SimMeasurementsTest : public DeviceTest {
protected:
    // Gives a unit with control held, as the calls that change settings need it. The port counts
    // only for a serial unit; two serial units in one test need different ports.
    Added Unit(Reach reach, const sim::UnitSettings& settings, int32_t port = 0) {
        Added unit = reach == Reach::Serial  ? AddSerialUnit(port)
                     : reach == Reach::Tq580 ? AddMonitorUnit(DeviceKind::Tq580, true)
                                             : AddMonitorUnit();
        sim::InstallUnitBehaviour(*unit.model, settings);
        HoldControl(unit);
        return unit;
    }
};

using MeasureCall = int32_t(VRDX4_CALL*)(int32_t, double*, double*, double*);

Triple Measured(DeviceHandle handle, MeasureCall call) {
    // Negative start values cannot be mistaken for readings, in particular not for the zeros read
    // behind a closed arm.
    Triple values{-1, -1, -1};
    EXPECT_EQ(call(handle, &values[0], &values[1], &values[2]), VRDX4_OK);
    return values;
}

// The type of the call passed in picks between the two overloads: three doubles for colour, one
// unsigned number for volts, distance and the like.
uint32_t Measured(DeviceHandle handle, int32_t(VRDX4_CALL* call)(int32_t, uint32_t*)) {
    uint32_t value = 0xDEAD;
    EXPECT_EQ(call(handle, &value), VRDX4_OK);
    return value;
}

// For calls that give one signed number, flags and modes alike. -1 remains if the call wrote
// nothing.
int32_t Flag(DeviceHandle handle, int32_t(VRDX4_CALL* call)(int32_t, int32_t*)) {
    int32_t value = -1;
    EXPECT_EQ(call(handle, &value), VRDX4_OK);
    return value;
}

// The start value 0xDEAD keeps a counter that was never filled from passing as 0.
uint32_t MoveCount(DeviceHandle handle) {
    uint32_t count = 0xDEAD;
    EXPECT_EQ(VRDX4_GetColorSensorNumMove(handle, &count), VRDX4_OK);
    return count;
}

// The payload of the last monitor read of a command on the wire, after its PIN prefix.
Bytes LastReadPayload(int32_t page, int32_t code) {
    const auto wire = Fake().log.Entries();
    // Goes backwards, so the newest matching read wins when a command was read more than once.
    for (auto entry = wire.rbegin(); entry != wire.rend(); ++entry) {
        if (entry->exchange == sim::Exchange::FeatureGet && entry->page == page && entry->code == code &&
            entry->received.size() >= 2) {
            return Bytes(entry->received.begin() + 2, entry->received.end());
        }
    }
    // No matching read gives an empty payload, which then fails the caller's comparison. Serial
    // traffic never matches, as only feature reads are looked at.
    return {};
}

// The record is text without a terminator, so its length comes from the payload.
std::string LastReadText(int32_t page, int32_t code) {
    const Bytes payload = LastReadPayload(page, code);
    return std::string(payload.begin(), payload.end());
}

TEST_F(SimMeasurementsTest, ColourReadingsAreThoseOfTheDefaultWhite) {
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        const auto unit = Unit(channel.reach, Quick());
        const Triple xyz = Measured(unit.handle, VRDX4_MeasureXYZ);
        // X and Y over the sum are the chromaticity x and y. The default white of 114.05, 120,
        // 130.67 sums to 364.72, which gives 0.3127 and 0.3290.
        const double sum = xyz[0] + xyz[1] + xyz[2];
        EXPECT_NEAR(xyz[0] / sum, 0.3127, 0.002);
        EXPECT_NEAR(xyz[1] / sum, 0.3290, 0.002);
        EXPECT_NEAR(xyz[1], 120.0, 1.5);

        // A D65 white has equal linear RGB, each its luminance.
        for (double value : Measured(unit.handle, VRDX4_MeasureRGB)) EXPECT_NEAR(value, xyz[1], 2.5);

        // Counts are whole, in one proportion to XYZ on every channel, and the jig reads the same.
        const Triple counts = Measured(unit.handle, VRDX4_MeasureXYZCount);
        const Triple jig = Measured(unit.handle, VRDX4_MeasureJiguXYZCount);
        for (size_t c = 0; c < counts.size(); ++c) {
            // The cast drops a fraction, so equality holds only for whole counts.
            EXPECT_EQ(counts[c], static_cast<double>(static_cast<int64_t>(counts[c])));
            // The ratio of the Y channel is the yardstick for the others. Each reading has noise
            // of its own, hence the 2 percent.
            EXPECT_NEAR(counts[c] / xyz[c], counts[1] / xyz[1], 0.02 * counts[1] / xyz[1]);
            EXPECT_NEAR(jig[c], counts[c], 0.02 * counts[c]);
        }
        // At high gain a unit of XYZ gives about 16000 counts, well above the 1000 of low gain.
        EXPECT_GT(counts[1], 1000 * xyz[1]);
        EXPECT_EQ(Flag(unit.handle, VRDX4C_GetColorMeasureMode), 2);
    }
}

TEST_F(SimMeasurementsTest, NoiseRepeatsForTheSameSeed) {
    auto settings = Quick(0.01);
    settings.seed = 7;
    const auto first = Unit(Reach::MonitorUnit, settings);
    // Same seed on another channel: the readings must be equal, so the noise may depend neither on
    // the channel nor on the text or bytes it uses.
    const auto second = Unit(Reach::Serial, settings);
    settings.seed = 8;
    const auto other = Unit(Reach::MonitorUnit, settings);
    // Both units get the same calls in the same order, so their noise stays in step over three
    // readings.
    for (int run = 0; run < 3; ++run) {
        const Triple reading = Measured(first.handle, VRDX4_MeasureXYZ);
        EXPECT_EQ(Measured(second.handle, VRDX4_MeasureXYZ), reading);
        EXPECT_NE(Measured(other.handle, VRDX4_MeasureXYZ), reading);
        // Without noise the reading would be exactly 120.0, and the equality above would prove
        // nothing.
        EXPECT_NE(reading[1], 120.0);
    }
}

TEST_F(SimMeasurementsTest, ExactReadingsAsTextAndCountsFollowTheGain) {
    const auto unit = Unit(Reach::MonitorUnit, Quick(0.0));
    EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureXYZ), (Triple{114.05, 120.0, 130.67}));
    // The text has ten significant digits: seven decimals here, three for the counts in the
    // millions below.
    EXPECT_EQ(LastReadText(0xff10, 0x66), "114.0500000,120.0000000,130.6700000");

    int32_t exists = -1;
    EXPECT_EQ(VRDX4C_ExistColorXYZCountResult(unit.handle, &exists), VRDX4_OK);
    // The XYZ measurement before does not count as a count result; only the count measurement that
    // follows makes this 1.
    EXPECT_EQ(exists, 0);
    // 16000 counts per unit: 114.05 gives 1824800 and 120 gives 1920000.
    EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureJiguXYZCount), (Triple{1824800, 1920000, 2090720}));
    EXPECT_EQ(LastReadText(0xff14, 0x6a), "1824800.000,1920000.000,2090720.000");
    EXPECT_EQ(VRDX4C_ExistColorXYZCountResult(unit.handle, &exists), VRDX4_OK);
    EXPECT_EQ(exists, 1);

    // Gain mode 1 takes the flags: X and Z at low gain read 16 times fewer counts, XYZ stays.
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 1, 0, 1, 0), VRDX4_OK);
    // Filled with -1 so that the 0 and 1 flags read back are known to come from the unit.
    std::array<int32_t, 4> gain{-1, -1, -1, -1};
    EXPECT_EQ(VRDX4_GetColorSensorGainSetting(unit.handle, &gain[0], &gain[1], &gain[2], &gain[3]), VRDX4_OK);
    EXPECT_EQ(gain, (std::array<int32_t, 4>{1, 0, 1, 0}));
    // 1824800 / 16 is 114050 and 2090720 / 16 is 130670. Y keeps its high gain and its count.
    EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureXYZCount), (Triple{114050, 1920000, 130670}));
    EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureXYZ), (Triple{114.05, 120.0, 130.67}));
    // Back in gain mode 0 the counts return to their first values, so the low gain leaves nothing
    // behind.
    EXPECT_EQ(VRDX4_SetColorSensorGainSetting(unit.handle, 0, 1, 1, 1), VRDX4_OK);
    EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureXYZCount), (Triple{1824800, 1920000, 2090720}));
    EXPECT_EQ(VRDX4_GetColorSensorGainSetting(unit.handle, &gain[0], &gain[1], &gain[2], &gain[3]), VRDX4_OK);
    EXPECT_EQ(gain, (std::array<int32_t, 4>{0, 1, 1, 1}));
}

TEST_F(SimMeasurementsTest, ArmMovesAreCountedAndTheZeroCalibrationNeedsItClosed) {
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        const auto unit = Unit(channel.reach, Quick());
        // The arm starts open, and that starting position is not counted as a move.
        EXPECT_EQ(Flag(unit.handle, VRDX4_ColorSensorStatus), 1);
        EXPECT_EQ(MoveCount(unit.handle), 0u);
        // With the arm open the call fails and the status stays 1, meaning not done; after the
        // successful one below it is 0.
        EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), VRDX4_ERR_FAIL);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorZeroCalibStatus), 1);

        EXPECT_EQ(VRDX4_ColorSensorClose(unit.handle), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_ColorSensorStatus), 0);
        // Closing a closed arm succeeds but moves nothing, so the counter reads 1 and not 2.
        EXPECT_EQ(VRDX4_ColorSensorClose(unit.handle), VRDX4_OK);
        EXPECT_EQ(MoveCount(unit.handle), 1u);
        EXPECT_EQ(VRDX4_DoColorSensorZeroCalib(unit.handle), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorZeroCalibStatus), 0);
        // Behind the closed arm the sensor sees no light.
        EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureXYZ), (Triple{0, 0, 0}));

        EXPECT_EQ(VRDX4_ColorSensorOpen(unit.handle), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_ColorSensorStatus), 1);
        EXPECT_EQ(MoveCount(unit.handle), 2u);
        // Light is back once the arm is open. The wide limit only tells the white of 120 from
        // darkness.
        EXPECT_GT(Measured(unit.handle, VRDX4_MeasureXYZ)[1], 100.0);

        // The counter is written in sensor mode 1 and counts on from there.
        ASSERT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
        EXPECT_EQ(VRDX4_SetColorSensorNumMove(unit.handle, 41000), VRDX4_OK);
        EXPECT_EQ(MoveCount(unit.handle), 41000u);
        // The arm was open, so this close is a real move and takes the counter from 41000 to
        // 41001.
        EXPECT_EQ(VRDX4_ColorSensorClose(unit.handle), VRDX4_OK);
        EXPECT_EQ(MoveCount(unit.handle), 41001u);
    }
}

// Builds the time mark the unit keeps for its warm-up start: steady clock milliseconds, as many
// before now as asked.
sim::Bytes SteadyClockStamp(std::chrono::milliseconds ago) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - ago).count();
    sim::Bytes stamp(8);
    // Low byte first. 0x0102 ms would be stored as 02 01 followed by six zeros.
    for (size_t index = 0; index < stamp.size(); ++index) stamp[index] = static_cast<uint8_t>(ms >> (8 * index));
    return stamp;
}

TEST_F(SimMeasurementsTest, WarmingUpClearsOnceItsTimeHasPassed) {
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        // With a warm-up time of 0 the flag is clear from the start. Port 1 leaves port 0 free for
        // the unit below.
        EXPECT_EQ(Flag(Unit(channel.reach, Quick(), 1).handle, VRDX4_GetColorSensorWarmingUp), 0);

        auto settings = Quick();
        settings.warmUpMs = 60000;
        const auto unit = Unit(channel.reach, settings);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 1);
        // Moving the start back replaces a real wait of a minute. At 59 of 60 seconds the unit is
        // still warming up.
        unit.model->SetValue(sim::kWarmUpStartKey, SteadyClockStamp(std::chrono::milliseconds(59000)));
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 1);
        // Exactly 60 seconds already count as finished.
        unit.model->SetValue(sim::kWarmUpStartKey, SteadyClockStamp(std::chrono::milliseconds(60000)));
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 0);

        // A reset of the colour sensor starts it again; the host can end it or start it.
        EXPECT_EQ(VRDX4_Reset(unit.handle, 1), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 1);
        EXPECT_EQ(VRDX4_SetColorSensorWarmingUp(unit.handle, 0), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 0);
        EXPECT_EQ(VRDX4_SetColorSensorWarmingUp(unit.handle, 1), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorWarmingUp), 1);
    }
}

TEST_F(SimMeasurementsTest, SensorIdentityAndJigMode) {
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        const auto unit = Unit(channel.reach, Quick());
        // The texts fill their arrays of 8 and 10 characters with no terminator, so the strings
        // below are built from the array's ends and not from a pointer.
        std::array<char, 8> serial{};
        std::array<char, 10> firmware{};
        EXPECT_EQ(VRDX4_GetColorSensorSerial(unit.handle, serial.data()), VRDX4_OK);
        EXPECT_EQ(std::string(serial.begin(), serial.end()), "OC024817");
        EXPECT_EQ(VRDX4_GetColorSensorFirmVersion(unit.handle, firmware.data()), VRDX4_OK);
        EXPECT_EQ(std::string(firmware.begin(), firmware.end()), "V2.13.0412");

        // Switched on and off again, so both directions are checked from a known start.
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorJiguMode), 0);
        EXPECT_EQ(VRDX4_SetColorSensorJiguMode(unit.handle, 1), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorJiguMode), 1);
        EXPECT_EQ(VRDX4_SetColorSensorJiguMode(unit.handle, 0), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetColorSensorJiguMode), 0);
    }
}

TEST_F(SimMeasurementsTest, IlluminanceInLuxAndVoltsPerRange) {
    // On the wire lux takes four bytes: whole lux in the first two and hundredths in the next two,
    // low byte first. 123.456 is rounded to 123.46 and sent as 7B 00 2E 00, that is 123 and 46.
    struct Case {
        double frontLux;
        int32_t range;
        // Capped by the range: 5000 lux reads 2000 at range 0, and 99999 lux reads 65535.99 at
        // range 1, the most the wire format can hold.
        double lux;
        // Rounded to whole millivolts and at most 5000. 123.456 lux at 2.5 mV is 308.64, so 309.
        // At range 1, 99999 lux gives 4999.95, so 5000: the volts follow the light itself and not
        // the capped lux.
        uint32_t millivolts;
        const char* luxOnTheWire;
    };
    // Low: 2.5 mV per lux up to 2000 lux; Full: 0.05 mV per lux.
    const Case cases[] = {
        {320.0, 0, 320.0, 800, "40 01 00 00"},    {320.0, 1, 320.0, 16, "40 01 00 00"},
        {123.456, 0, 123.46, 309, "7B 00 2E 00"}, {5000.0, 0, 2000.0, 5000, "D0 07 00 00"},
        {5000.0, 1, 5000.0, 250, "88 13 00 00"},  {99999.0, 1, 65535.99, 5000, "FF FF 63 00"},
    };
    for (const Channel& channel : kChannels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(channel.name) + " at " + std::to_string(c.frontLux) + " lux, range " +
                         std::to_string(c.range));
            // A new start for each case, so the serial port can be used again and the log holds
            // this case's reads only.
            Fake().Reset();
            auto settings = Quick(0.0);
            settings.frontLux = c.frontLux;
            const auto unit = Unit(channel.reach, settings);
            ASSERT_EQ(VRDX4_SetFrontIlluminanceSensorRange(unit.handle, c.range), VRDX4_OK);
            int32_t range = -1;
            EXPECT_EQ(VRDX4_GetFrontIlluminanceSensorRange(unit.handle, &range), VRDX4_OK);
            EXPECT_EQ(range, c.range);

            double lux = -1;
            EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByLux(unit.handle, &lux), VRDX4_OK);
            EXPECT_DOUBLE_EQ(lux, c.lux);
            // The payload lookup knows feature reads only, which a serial unit does not make.
            if (channel.reach != Reach::Serial) {
                EXPECT_EQ(LastReadPayload(0xff10, 0x21), Hex(c.luxOnTheWire));
            }
            EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureFrontIlluminanceByVolt), c.millivolts);
            EXPECT_EQ(VRDX4_MeasureUpperIlluminanceByLux(unit.handle, &lux), VRDX4_OK);
            // The upper sensor has light of its own: neither the front lux nor the front range
            // changes its 480 lux, or 1200 mV at 2.5 mV per lux.
            EXPECT_DOUBLE_EQ(lux, 480.0);
            EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureUpperIlluminanceByVolt), 1200u);
        }
    }
}

TEST_F(SimMeasurementsTest, IlluminanceCarriesTheNoise) {
    const auto unit = Unit(Reach::Serial, Quick());
    double lux = 0;
    EXPECT_EQ(VRDX4_MeasureFrontIlluminanceByLux(unit.handle, &lux), VRDX4_OK);
    // The band is about 1 percent, several times the noise of 0.002, and the next check makes sure
    // that the value did move.
    EXPECT_NEAR(lux, 320.0, 3.0);
    EXPECT_NE(lux, 320.0);
    EXPECT_NEAR(Measured(unit.handle, VRDX4_MeasureFrontIlluminanceByVolt), 800.0, 8.0);
}

TEST_F(SimMeasurementsTest, PresenceFollowsThePerson) {
    // A distance of 0 stands for nobody there.
    struct Case {
        uint32_t distanceMm;
        int32_t status;
        // Rounded to a whole number: 650 mm gives 192000 / 698 = 275.07, so 275, and 3000 mm gives
        // 192000 / 3048 = 62.99, so 63.
        uint32_t reading;
    };
    // The reading falls as 192000 / (distance + 48 mm); nobody there reads the background of 40.
    const Case cases[] = {{650, 1, 275}, {200, 1, 774}, {3000, 1, 63}, {0, 0, 40}};
    for (const Channel& channel : kChannels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(channel.name) + " at " + std::to_string(c.distanceMm) + " mm");
            Fake().Reset();
            auto settings = Quick(0.0);
            settings.presenceDistanceMm = c.distanceMm;
            const auto unit = Unit(channel.reach, settings);
            EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectOnOff), 1);
            EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectStatus), c.status);
            EXPECT_EQ(VRDX4_SetHumanDetectOnOff(unit.handle, 0), VRDX4_OK);
            EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectOnOff), 0);
            // Switched off, detection reports nobody even when a person is set in front of the
            // unit.
            EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectStatus), 0);

            // Sensor mode 1 is set before the raw measurements. They still give the person's
            // values although detection was switched off above.
            ASSERT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
            EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureHumanDetectVolt), c.reading);
            EXPECT_EQ(Measured(unit.handle, VRDX4_MeasureHumanDetectDistance), c.distanceMm);
        }
    }
}

TEST_F(SimMeasurementsTest, PresenceSettingsAndRecordsReadBackAsWritten) {
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        const auto unit = Unit(channel.reach, Quick());
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectMode), 0);
        EXPECT_EQ(VRDX4_SetHumanDetectMode(unit.handle, 3), VRDX4_OK);
        EXPECT_EQ(Flag(unit.handle, VRDX4_GetHumanDetectMode), 3);

        ASSERT_EQ(VRDX4_SetSensorMode(unit.handle, 1), VRDX4_OK);
        // What the unit starts with, followed by what the test writes over it.
        struct Record {
            int32_t kind;
            uint32_t factoryFirst, factorySecond, first, second;
        };
        // The factory records are two points of the reading's curve: 300 mm and 1200 mm.
        for (const Record& r : {Record{0, 300, 552, 1000, 1023}, Record{1, 1200, 154, 65535, 0}}) {
            uint32_t first = 0, second = 0;
            EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, r.kind, &first, &second), VRDX4_OK);
            EXPECT_EQ(first, r.factoryFirst);
            EXPECT_EQ(second, r.factorySecond);
            EXPECT_EQ(VRDX4_SetHumanDetectCorrectionData(unit.handle, r.kind, r.first, r.second), VRDX4_OK);
        }
        // Read in a second loop, after both records are written, so a write to kind 1 that
        // disturbed kind 0 would show.
        for (const Record& r : {Record{0, 300, 552, 1000, 1023}, Record{1, 1200, 154, 65535, 0}}) {
            uint32_t first = 0, second = 0;
            EXPECT_EQ(VRDX4_GetHumanDetectCorrectionData(unit.handle, r.kind, &first, &second), VRDX4_OK);
            EXPECT_EQ(first, r.first);
            EXPECT_EQ(second, r.second);
        }
        // The distance still comes out above 600 mm with both factory points replaced.
        EXPECT_GT(Measured(unit.handle, VRDX4_MeasureHumanDetectDistance), 600u);
    }
}

}  // namespace
}  // namespace vrdx4::test
