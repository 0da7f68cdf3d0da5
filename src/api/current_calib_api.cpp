#include <algorithm>
#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"

namespace {

constexpr size_t kCalibValueCount = 24;
constexpr int32_t kUnknownCalibType = 2;

}  // namespace

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCalibData(int32_t handle, int32_t* calibType,
                                                                  double* calibValues) {
    return vrdx4::WithBusyFlag(handle, [&] {
        int32_t type = kUnknownCalibType;
        std::array<double, kCalibValueCount> values{};
        const int32_t result = VRDX4C_GetColorSensorCurrentCalibData(handle, &type, values.data());
        // The type output always receives a value: 2 when the read failed.
        if (calibType) {
            *calibType = type;
        }
        if (calibValues && result == VRDX4_OK) {
            std::copy(values.begin(), values.end(), calibValues);
        }
        return result;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCorrectionData(int32_t handle, double* correctionValues) {
    return vrdx4::WithBusyFlag(handle, [&] {
        return correctionValues ? VRDX4C_GetColorSensorCurrentCorrecttionData(handle, correctionValues) : VRDX4_ERR_FAIL;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_DeleteColorSensorCorrectionData(int32_t handle) {
    return vrdx4::WithBusyFlag(handle, [&] { return VRDX4C_DeleteCorrectionData(handle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorMakerCalibData(int32_t handle, double* calibValues) {
    return vrdx4::WithBusyFlag(handle, [&] {
        return calibValues ? VRDX4C_GetColrSensorMakerCalibData(handle, calibValues) : VRDX4_ERR_FAIL;
    });
}

}
