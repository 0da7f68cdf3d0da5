#pragma once

#include <cstdint>

#include "commands/data_set.h"
#include "transport/command_address.h"

// Every page and code the device commands use. The unit's pages, the TQ580 status page and the
// codes the transport layer needs itself come from transport/command_address.h.
namespace vrdx4 {

// Pages of a TQ580 device that only its commands address.
inline constexpr uint16_t kPageTq580Identity = 0xff00;
inline constexpr uint16_t kPageTq580Mode = 0xff02;

// An item of the colour data sets: its code in the factory set and in the user set.
struct DataSetCodes {
    uint8_t factory;
    uint8_t user;
};

constexpr uint8_t CodeFor(DataSetCodes codes, DataSet set) {
    return set == DataSet::Factory ? codes.factory : codes.user;
}

// Unit page: the capability bits (bit 1: a TQ580 device), read straight through the monitor library.
inline constexpr uint8_t kCodeCapabilities = 0xf0;

// Unit page: identity, resets and EEPROM access.
inline constexpr uint8_t kCodeSerialNumber = 0x02;
inline constexpr uint8_t kCodeFirmware = 0x03;
inline constexpr uint8_t kCodeReset = 0x04;
inline constexpr uint8_t kCodeEepromAddress = 0x05;
inline constexpr uint8_t kCodeEepromData = 0x06;

// Unit page: illuminance range and measurements.
inline constexpr uint8_t kCodeFrontRange = 0x20;
inline constexpr uint8_t kCodeFrontLux = 0x21;
inline constexpr uint8_t kCodeUpperLux = 0x22;
inline constexpr uint8_t kCodeFrontVolt = 0x23;
inline constexpr uint8_t kCodeUpperVolt = 0x24;

// Unit page: the human-presence controls.
inline constexpr uint8_t kCodePresenceOnOff = 0x40;
inline constexpr uint8_t kCodePresenceStatus = 0x41;
inline constexpr uint8_t kCodePresenceMode = 0x42;

// Unit page: the colour sensor.
inline constexpr uint8_t kCodeSensorSerial = 0x61;
inline constexpr uint8_t kCodeSensorFirmware = 0x62;
inline constexpr uint8_t kCodeArmStatus = 0x63;
inline constexpr uint8_t kCodeArmMoveCounter = 0x64;
inline constexpr uint8_t kCodeMeasureStart = 0x65;  // write: start; read: the unit's measurement mode
inline constexpr uint8_t kCodeMeasureResult = 0x66;
inline constexpr uint8_t kCodeZeroCalib = 0x67;  // write: start; read: the calibration result
inline constexpr uint8_t kCodeWarmingUp = 0x68;

// Sensor-mode page: the sensor mode itself.
inline constexpr uint8_t kCodeUnitSensorMode = 0x01;

// Sensor-mode page: the nine illuminance correction points, each sensor's from its first code on:
// the front sensor's Low set, then its Full set (Low, Middle, High each), then the upper sensor's
// Low, Middle, High.
inline constexpr uint8_t kCodeFrontCorrectionFirst = 0x21;
inline constexpr uint8_t kCodeUpperCorrectionFirst = 0x27;
inline constexpr int32_t kCorrectionLevels = 3;

// Range 0 (Low) or 1 (Full) of the front sensor; level 0 to 2 (Low, Middle, High).
constexpr uint8_t FrontCorrectionPointCode(int32_t range, int32_t level) {
    return static_cast<uint8_t>(kCodeFrontCorrectionFirst + range * kCorrectionLevels + level);
}
constexpr uint8_t UpperCorrectionPointCode(int32_t level) {
    return static_cast<uint8_t>(kCodeUpperCorrectionFirst + level);
}

// Sensor-mode page: human-presence correction records and measurements.
inline constexpr uint8_t kCodePresenceCorrectionShort = 0x41;
inline constexpr uint8_t kCodePresenceCorrectionLong = 0x42;
inline constexpr uint8_t kCodePresenceVolt = 0x43;
inline constexpr uint8_t kCodePresenceDistance = 0x44;

// Colour data page: jig mode, jig count measurement and gain.
inline constexpr uint8_t kCodeJigMode = 0x68;
inline constexpr uint8_t kCodeJigCountStart = 0x69;  // write: start; read: whether a result is present
inline constexpr uint8_t kCodeJigCountResult = 0x6a;
inline constexpr uint8_t kCodeGainMode = 0x6b;
inline constexpr uint8_t kCodeGainSetting = 0x6c;

// Colour data page: the factory set's data index, which the user set has not.
inline constexpr uint8_t kCodeFactoryDataIndex = 0x80;

// Colour data page: items of both data sets.
inline constexpr DataSetCodes kCorrectionDataIndexCodes{0x81, 0x91};
inline constexpr DataSetCodes kDataDescCodes{0x82, 0x92};
inline constexpr DataSetCodes kCorrectDayCodes{0x83, 0x93};
inline constexpr DataSetCodes kCalibDataCodes{0x84, 0x94};
inline constexpr DataSetCodes kCalibRefXyzCodes{0x85, 0x95};
inline constexpr DataSetCodes kCalibXyzCountCodes{0x86, 0x96};
inline constexpr DataSetCodes kCorrectionValuesCodes{0x87, 0x97};  // the whole record, with a sensor unit
inline constexpr DataSetCodes kCorrectionRefXyzCodes{0x88, 0x98};
inline constexpr DataSetCodes kCorrectionRgbCodes{0x89, 0x99};
inline constexpr DataSetCodes kCorrectionGammaCodes{0x8a, 0x9a};
inline constexpr DataSetCodes kCorrectionThresholdCodes{0x8b, 0x9b};
inline constexpr DataSetCodes kTargetBrightAndTempCodes{0x8c, 0x9c};
// The record in pieces, each selected by a write to the code below this one.
inline constexpr DataSetCodes kCorrectionPiecesCodes{0x8e, 0x9e};

// Colour data page: sending the chosen set, and the data the unit currently uses.
inline constexpr uint8_t kCodeSendCalibData = 0xa0;
inline constexpr uint8_t kCodeSendCorrectionData = 0xa1;
inline constexpr uint8_t kCodeCurrentCalibData = 0xa2;
inline constexpr uint8_t kCodeCurrentCorrectionWhole = 0xa3;
inline constexpr uint8_t kCodeDeleteCorrectionData = 0xa4;
inline constexpr uint8_t kCodeMakerCalibData = 0xa6;
inline constexpr uint8_t kCodeCurrentCorrectionPieces = 0xa8;

// TQ580 identity page and mode page.
inline constexpr uint8_t kCodeTq580Identity = 0x35;
inline constexpr uint8_t kCodeTq580Firmware = 0xd2;
inline constexpr uint8_t kCodeTq580SensorMode = 0x06;

}  // namespace vrdx4
