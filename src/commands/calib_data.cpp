#include <span>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "commands/calib_records.h"
#include "commands/command_rules.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeFactoryCalibData = 0x84;
constexpr uint8_t kCodeFactoryRefXyz = 0x85;
constexpr uint8_t kCodeFactoryXyzCount = 0x86;
constexpr uint8_t kCodeFactoryTargetBrightAndTemp = 0x8c;
constexpr uint8_t kCodeUserCalibData = 0x94;
constexpr uint8_t kCodeUserRefXyz = 0x95;
constexpr uint8_t kCodeUserXyzCount = 0x96;
constexpr uint8_t kCodeUserTargetBrightAndTemp = 0x9c;
constexpr uint8_t kCodeSendCalibData = 0xa0;

void StoreHeader(const CalibHeader& header, double* targetBright, double* targetTemp, int32_t* calibType) {
    if (targetBright) *targetBright = header.targetBright;
    if (targetTemp) *targetTemp = header.targetTemp;
    if (calibType) *calibType = header.calibType;
}

int32_t ReadCalibData(DeviceHandle handle, uint8_t code, double* targetBright, double* targetTemp, int32_t* calibType,
                      double* calibValues) {
    CalibDataRecord record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    StoreHeader(DecodeCalibDataHeader(record), targetBright, targetTemp, calibType);
    if (calibValues) {
        DecodeCalibValues(record, std::span<double, kCalibValueCount>(calibValues, kCalibValueCount));
    }
    return VRDX4_OK;
}

// Values the record cannot hold are refused rather than stored wrongly.
int32_t WriteCalibData(DeviceHandle handle, uint8_t code, double targetBright, double targetTemp, int32_t calibType,
                       const double* calibValues) {
    if (calibType != 0 && calibType != 1) {
        return VRDX4_ERR_PARAM;
    }
    const auto bright = EncodeIntegerHundredths(targetBright);
    const auto temp = EncodeIntegerHundredths(targetTemp);
    if (!bright || !temp) {
        return VRDX4_ERR_PARAM;
    }
    if (!calibValues) {
        return VRDX4_ERR_FAIL;
    }
    const auto record =
        EncodeCalibDataRecord(*bright, *temp, calibType, std::span<const double, kCalibValueCount>(calibValues, kCalibValueCount));
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(handle, kPageColourData, code, *record);
}

using ReferenceArray = double (CalibReference::*)[kCalibTextCount];

int32_t ReadCalibText(DeviceHandle handle, uint8_t code, CalibReference* reference, ReferenceArray array) {
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    CalibTextRecord record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCalibTextRecord(record, reference->*array);
    return VRDX4_OK;
}

int32_t WriteCalibText(DeviceHandle handle, uint8_t code, const CalibReference* reference, ReferenceArray array) {
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    const auto record = EncodeCalibTextRecord(reference->*array);
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(handle, kPageColourData, code, *record);
}

int32_t ReadTargetBrightAndTemp(DeviceHandle handle, uint8_t code, double* targetBright, double* targetTemp,
                                int32_t* calibType) {
    TargetBrightAndTempRecord record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result == VRDX4_OK) {
        StoreHeader(DecodeTargetBrightAndTemp(record), targetBright, targetTemp, calibType);
    }
    return result;
}

int32_t Gated(DeviceHandle handle, auto command) { return FactoryWriteRefused(handle) ? VRDX4_ERR_NOT_AVAILABLE : command(); }

constexpr ReferenceArray kRefXyz = &CalibReference::refXyzForCalib;
constexpr ReferenceArray kXyzCount = &CalibReference::xyzCountForCalib;

}  // namespace
}  // namespace vrdx4

using namespace vrdx4;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                                   int32_t* calibType, double* calibValues) {
    return NoThrow([&] { return ReadCalibData(handle, kCodeFactoryCalibData, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright, double targetTemp,
                                                                   int32_t calibType, const double* calibValues) {
    return NoThrow([&] {
        return Gated(handle, [&] {
            return WriteCalibData(handle, kCodeFactoryCalibData, targetBright, targetTemp, calibType, calibValues);
        });
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return NoThrow([&] { return ReadCalibText(handle, kCodeFactoryRefXyz, reference, kRefXyz); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle, const CalibReference* reference) {
    return NoThrow([&] { return Gated(handle, [&] { return WriteCalibText(handle, kCodeFactoryRefXyz, reference, kRefXyz); }); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return NoThrow([&] { return ReadCalibText(handle, kCodeFactoryXyzCount, reference, kXyzCount); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle, const CalibReference* reference) {
    return NoThrow(
        [&] { return Gated(handle, [&] { return WriteCalibText(handle, kCodeFactoryXyzCount, reference, kXyzCount); }); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                                int32_t* calibType, double* calibValues) {
    return NoThrow([&] { return ReadCalibData(handle, kCodeUserCalibData, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright, double targetTemp,
                                                                int32_t calibType, const double* calibValues) {
    return NoThrow(
        [&] { return WriteCalibData(handle, kCodeUserCalibData, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return NoThrow([&] { return ReadCalibText(handle, kCodeUserRefXyz, reference, kRefXyz); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle, const CalibReference* reference) {
    return NoThrow([&] { return WriteCalibText(handle, kCodeUserRefXyz, reference, kRefXyz); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return NoThrow([&] { return ReadCalibText(handle, kCodeUserXyzCount, reference, kXyzCount); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle, const CalibReference* reference) {
    return NoThrow([&] { return WriteCalibText(handle, kCodeUserXyzCount, reference, kXyzCount); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle) {
    return NoThrow([&] { return WriteCommand(handle, kPageColourData, kCodeSendCalibData, {}); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                             double* targetTemp, int32_t* calibType) {
    return NoThrow(
        [&] { return ReadTargetBrightAndTemp(handle, kCodeFactoryTargetBrightAndTemp, targetBright, targetTemp, calibType); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                          double* targetTemp, int32_t* calibType) {
    return NoThrow(
        [&] { return ReadTargetBrightAndTemp(handle, kCodeUserTargetBrightAndTemp, targetBright, targetTemp, calibType); });
}

}
