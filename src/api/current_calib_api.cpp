/*
 * Exports the reading of the calibration and correction now in use and of the maker calibration,
 * and the deletion of correction data. Each call is one command under the busy flag. Outputs that
 * cannot be left out are checked for null before the command runs.
 */
#include <algorithm>
#include <array>

#include "VRDX4.h"
#include "commands/calib_records.h"
#include "commands/current_calib_data.h"
#include "registry/call_frame.h"

namespace {

constexpr int32_t kUnknownCalibType = 2;

}  // namespace

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCalibData(int32_t handle, int32_t* calibType,
                                                                  double* calibValues) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        int32_t type = kUnknownCalibType;
        // The read goes into a local array, so it works the same when the caller wants only the
        // type and passes null for the values.
        std::array<double, vrdx4::kCalibValueCount> values{};
        const int32_t result = vrdx4::GetColorSensorCurrentCalibData(device, &type, values.data());
        // The type output always receives a value: 2 when the read failed.
        if (calibType) {
            *calibType = type;
        }
        // Copied only after a successful read: on failure the caller's array keeps its old
        // contents. It must have room for kCalibValueCount doubles.
        if (calibValues && result == VRDX4_OK) {
            std::copy(values.begin(), values.end(), calibValues);
        }
        return result;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCorrectionData(int32_t handle, double* correctionValues) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        // The array is the only output of this call, so null is an error and nothing is sent.
        return correctionValues ? vrdx4::GetColorSensorCurrentCorrecttionData(device, correctionValues)
                                : VRDX4_ERR_FAIL;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_DeleteColorSensorCorrectionData(int32_t handle) {
    return vrdx4::WithBusyFlag(handle,
                               [&](vrdx4::CVRDX4Control* device) { return vrdx4::DeleteCorrectionData(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorMakerCalibData(int32_t handle, double* calibValues) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return calibValues ? vrdx4::GetColrSensorMakerCalibData(device, calibValues) : VRDX4_ERR_FAIL;
    });
}
}
