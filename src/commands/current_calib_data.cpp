/*
 * Reads the current calibration, maker calibration and current correction values from the colour
 * data page, and deletes correction data with a write that has no payload. An exported call
 * resolves its handle through OnDevice, then passes the device to the namespace function of the
 * matching name. The two calibration reads fetch a whole text record in one command and decode it
 * locally, touching the caller's outputs only once the read has succeeded.
 */
#include "commands/current_calib_data.h"

#include <array>

#include "VRDX4.h"
#include "commands/calib_records.h"
#include "commands/codecs.h"
#include "commands/command_table.h"
#include "commands/correction_records.h"
#include "commands/correction_transfer.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The type character, then each value behind a separator.
constexpr size_t kCurrentCalibRecordSize = 1 + kCalibValueCount * kTextPitch;  // 289
// Character 0 is the type and character 1 a separator, so the first value starts at 2 and value k
// at 2 + k * kTextPitch.
constexpr size_t kCurrentCalibFirstText = 2;
// Two characters shorter than the current record: no type character and no separator ahead of the
// first value.
constexpr size_t kMakerCalibRecordSize = TextRecordSize(kCalibValueCount);  // 287

// Only '1' and '2' are told apart; every other character, including a zero byte, gives 2.
int32_t CalibTypeOfCharacter(uint8_t character) {
    switch (character) {
        case '1': return 0;
        case '2': return 1;
        default: return 2;
    }
}

// Either output may be null and is then skipped, but the full record is still read. calibValues
// must have room for kCalibValueCount doubles.
int32_t ReadCurrentCalibData(CVRDX4Control* device, int32_t* calibType, double* calibValues) {
    std::array<uint8_t, kCurrentCalibRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, kCodeCurrentCalibData, record);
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

// Without a type character the values start at offset 0, so value k is at k * kTextPitch. A null
// calibValues still performs the read and returns its result.
int32_t ReadMakerCalibData(CVRDX4Control* device, double* calibValues) {
    std::array<uint8_t, kMakerCalibRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, kCodeMakerCalibData, record);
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

namespace vrdx4 {

int32_t GetColorSensorCurrentCalibData(CVRDX4Control* device, int32_t* calibType, double* calibValues) {
    return ReadCurrentCalibData(device, calibType, calibValues);
}

// Passes two command codes, one for the whole record and one for its pieces; the transfer itself
// is done by ReadCorrectionValues.
int32_t GetColorSensorCurrentCorrecttionData(CVRDX4Control* device, double* correctionValues) {
    return ReadCorrectionValues(device, kCodeCurrentCorrectionWhole, kCodeCurrentCorrectionPieces, correctionValues);
}

int32_t DeleteCorrectionData(CVRDX4Control* device) {
    return WriteCommand(device, kPageColourData, kCodeDeleteCorrectionData, {});
}

int32_t GetColrSensorMakerCalibData(CVRDX4Control* device, double* calibValues) {
    return ReadMakerCalibData(device, calibValues);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCalibData(int32_t handle, int32_t* calibType,
                                                                   double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetColorSensorCurrentCalibData(device, calibType, calibValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCorrecttionData(int32_t handle, double* correctionValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetColorSensorCurrentCorrecttionData(device, correctionValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_DeleteCorrectionData(int32_t handle) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::DeleteCorrectionData(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColrSensorMakerCalibData(int32_t handle, double* calibValues) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColrSensorMakerCalibData(device, calibValues); });
}
}
