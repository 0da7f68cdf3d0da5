#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "codecs.h"
#include "correction_records.h"
#include "correction_transfer.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeCurrentCalibData = 0xa2;
constexpr uint8_t kCodeCurrentCorrectionWhole = 0xa3;
constexpr uint8_t kCodeDeleteCorrectionData = 0xa4;
constexpr uint8_t kCodeMakerCalibData = 0xa6;
constexpr uint8_t kCodeCurrentCorrectionPieces = 0xa8;

constexpr size_t kCalibValueCount = 24;
// The type character, then each value behind a separator.
constexpr size_t kCurrentCalibRecordSize = 1 + kCalibValueCount * kTextPitch;  // 289
constexpr size_t kCurrentCalibFirstText = 2;
constexpr size_t kMakerCalibRecordSize = TextRecordSize(kCalibValueCount);  // 287

int32_t CalibTypeOfCharacter(uint8_t character) {
    switch (character) {
    case '1':
        return 0;
    case '2':
        return 1;
    default:
        return 2;
    }
}

int32_t ReadCurrentCalibData(DeviceHandle handle, int32_t* calibType, double* calibValues) {
    std::array<uint8_t, kCurrentCalibRecordSize> record{};
    const int32_t result = ReadCommand(handle, kPageColourData, kCodeCurrentCalibData, record);
    if (result != VRDX4_OK) {
        return result;
    }
    if (calibType) {
        *calibType = CalibTypeOfCharacter(record[0]);
    }
    if (calibValues) {
        for (size_t k = 0; k < kCalibValueCount; ++k) {
            calibValues[k] = ParseDecimalText(record, kCurrentCalibFirstText + k * kTextPitch);
        }
    }
    return VRDX4_OK;
}

int32_t ReadMakerCalibData(DeviceHandle handle, double* calibValues) {
    std::array<uint8_t, kMakerCalibRecordSize> record{};
    const int32_t result = ReadCommand(handle, kPageColourData, kCodeMakerCalibData, record);
    if (result != VRDX4_OK) {
        return result;
    }
    if (calibValues) {
        for (size_t k = 0; k < kCalibValueCount; ++k) {
            calibValues[k] = ParseDecimalText(record, k * kTextPitch);
        }
    }
    return VRDX4_OK;
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCalibData(int32_t handle, int32_t* calibType,
                                                                   double* calibValues) {
    return vrdx4::NoThrow([&] { return vrdx4::ReadCurrentCalibData(handle, calibType, calibValues); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::NoThrow([&] {
        return vrdx4::ReadCorrectionValues(handle, vrdx4::kCodeCurrentCorrectionWhole,
                                           vrdx4::kCodeCurrentCorrectionPieces, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_DeleteCorrectionData(int32_t handle) {
    return vrdx4::NoThrow(
        [&] { return vrdx4::WriteCommand(handle, vrdx4::kPageColourData, vrdx4::kCodeDeleteCorrectionData, {}); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColrSensorMakerCalibData(int32_t handle, double* calibValues) {
    return vrdx4::NoThrow([&] { return vrdx4::ReadMakerCalibData(handle, calibValues); });
}

}
