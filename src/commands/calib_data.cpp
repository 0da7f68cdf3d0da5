#include "commands/calib_data.h"

#include <span>

#include "VRDX4.h"
#include "registry/call_frame.h"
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

int32_t ReadCalibData(CVRDX4Control* device, uint8_t code, double* targetBright, double* targetTemp, int32_t* calibType,
                      double* calibValues) {
    CalibDataRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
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
int32_t WriteCalibData(CVRDX4Control* device, uint8_t code, double targetBright, double targetTemp, int32_t calibType,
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
    return WriteCommand(device, kPageColourData, code, *record);
}

using ReferenceArray = double (CalibReference::*)[kCalibTextCount];

int32_t ReadCalibText(CVRDX4Control* device, uint8_t code, CalibReference* reference, ReferenceArray array) {
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    CalibTextRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCalibTextRecord(record, reference->*array);
    return VRDX4_OK;
}

int32_t WriteCalibText(CVRDX4Control* device, uint8_t code, const CalibReference* reference, ReferenceArray array) {
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    const auto record = EncodeCalibTextRecord(reference->*array);
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(device, kPageColourData, code, *record);
}

int32_t ReadTargetBrightAndTemp(CVRDX4Control* device, uint8_t code, double* targetBright, double* targetTemp,
                                int32_t* calibType) {
    TargetBrightAndTempRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result == VRDX4_OK) {
        StoreHeader(DecodeTargetBrightAndTemp(record), targetBright, targetTemp, calibType);
    }
    return result;
}

int32_t Gated(CVRDX4Control* device, auto command) { return FactoryWriteRefused(device) ? VRDX4_ERR_NOT_AVAILABLE : command(); }

constexpr ReferenceArray kRefXyz = &CalibReference::refXyzForCalib;
constexpr ReferenceArray kXyzCount = &CalibReference::xyzCountForCalib;

}  // namespace
}  // namespace vrdx4

using namespace vrdx4;

namespace vrdx4 {

int32_t GetColorSensorFactoryCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType, double* calibValues) {
    return ReadCalibData(device, kCodeFactoryCalibData, targetBright, targetTemp, calibType, calibValues);
}

int32_t SetColorSensorFactoryCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType, const double* calibValues) {
    return Gated(device, [&] { return WriteCalibData(device, kCodeFactoryCalibData, targetBright, targetTemp, calibType, calibValues); });
}

int32_t GetColorSensorFactoryRefXYZForCalib(CVRDX4Control* device, CalibReference* reference) {
    return ReadCalibText(device, kCodeFactoryRefXyz, reference, kRefXyz);
}

int32_t SetColorSensorFactoryRefXYZForCalib(CVRDX4Control* device, const CalibReference* reference) {
    return Gated(device, [&] { return WriteCalibText(device, kCodeFactoryRefXyz, reference, kRefXyz); });
}

int32_t GetColorSensorFactoryXYZCountForCalib(CVRDX4Control* device, CalibReference* reference) {
    return ReadCalibText(device, kCodeFactoryXyzCount, reference, kXyzCount);
}

int32_t SetColorSensorFactoryXYZCountForCalib(CVRDX4Control* device, const CalibReference* reference) {
    return Gated(device, [&] { return WriteCalibText(device, kCodeFactoryXyzCount, reference, kXyzCount); });
}

int32_t GetColorSensorUserCalibData(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType, double* calibValues) {
    return ReadCalibData(device, kCodeUserCalibData, targetBright, targetTemp, calibType, calibValues);
}

int32_t SetColorSensorUserCalibData(CVRDX4Control* device, double targetBright, double targetTemp, int32_t calibType, const double* calibValues) {
    return WriteCalibData(device, kCodeUserCalibData, targetBright, targetTemp, calibType, calibValues);
}

int32_t GetColorSensorUserRefXYZForCalib(CVRDX4Control* device, CalibReference* reference) {
    return ReadCalibText(device, kCodeUserRefXyz, reference, kRefXyz);
}

int32_t SetColorSensorUserRefXYZForCalib(CVRDX4Control* device, const CalibReference* reference) {
    return WriteCalibText(device, kCodeUserRefXyz, reference, kRefXyz);
}

int32_t GetColorSensorUserXYZCountForCalib(CVRDX4Control* device, CalibReference* reference) {
    return ReadCalibText(device, kCodeUserXyzCount, reference, kXyzCount);
}

int32_t SetColorSensorUserXYZCountForCalib(CVRDX4Control* device, const CalibReference* reference) {
    return WriteCalibText(device, kCodeUserXyzCount, reference, kXyzCount);
}

int32_t SendColorSensorCalibData(CVRDX4Control* device) {
    return WriteCommand(device, kPageColourData, kCodeSendCalibData, {});
}

int32_t GetColorSensorFactoryTargetBrightAndTemp(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType) {
    return ReadTargetBrightAndTemp(device, kCodeFactoryTargetBrightAndTemp, targetBright, targetTemp, calibType);
}

int32_t GetColorSensorUserTargetBrightAndTemp(CVRDX4Control* device, double* targetBright, double* targetTemp, int32_t* calibType) {
    return ReadTargetBrightAndTemp(device, kCodeUserTargetBrightAndTemp, targetBright, targetTemp, calibType);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                                   int32_t* calibType, double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryCalibData(device, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright, double targetTemp,
                                                                   int32_t calibType, const double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryCalibData(device, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryRefXYZForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle, const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryRefXYZForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryXYZCountForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle, const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryXYZCountForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double* targetBright, double* targetTemp,
                                                                int32_t* calibType, double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserCalibData(device, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright, double targetTemp,
                                                                int32_t calibType, const double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserCalibData(device, targetBright, targetTemp, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserRefXYZForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle, const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserRefXYZForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserXYZCountForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle, const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserXYZCountForCalib(device, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCalibData(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                             double* targetTemp, int32_t* calibType) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryTargetBrightAndTemp(device, targetBright, targetTemp, calibType); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                          double* targetTemp, int32_t* calibType) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserTargetBrightAndTemp(device, targetBright, targetTemp, calibType); });
}

}
