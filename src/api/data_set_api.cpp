#include "VRDX4.h"
#include "api/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The data index of the exported calls: 0 to 2 name the factory set, 3 the user set; only 0 and 3
// can be selected here.
constexpr int32_t kSelectFactoryData = 0;
constexpr int32_t kUserDataIndex = 3;
constexpr uint32_t kLargestCorrectionDataIndex = 3;

int32_t SetDataIndex(DeviceHandle handle, int32_t dataIndex, int32_t correctionIndex) {
    if (dataIndex != kSelectFactoryData && dataIndex != kUserDataIndex) {
        return VRDX4_ERR_PARAM;
    }
    if (static_cast<uint32_t>(correctionIndex) > kLargestCorrectionDataIndex) {
        return VRDX4_ERR_PARAM;
    }
    const auto correction = static_cast<uint16_t>(correctionIndex);
    if (dataIndex == kSelectFactoryData) {
        if (const int32_t result = VRDX4C_SetColorSensorFactoryDataIndex(handle, 0); result != VRDX4_OK) {
            return result;
        }
        if (const int32_t result = VRDX4C_SetColorSensorFactoryCorrectionDataIndex(handle, correction); result != VRDX4_OK) {
            return result;
        }
        SetUsesFactoryData(handle, 1);
        return VRDX4_OK;
    }
    if (const int32_t result = VRDX4C_SetColorSensorUserCorrectionDataIndex(handle, correction); result != VRDX4_OK) {
        return result;
    }
    SetUsesFactoryData(handle, 0);
    return VRDX4_OK;
}

int32_t GetDataIndex(DeviceHandle handle, int32_t* dataIndex, int32_t* correctionIndex) {
    const bool factory = GetUsesFactoryData(handle) == 1;
    if (factory) {
        int32_t index = 0;
        if (const int32_t result = VRDX4C_GetColorSensorFactoryDataIndex(handle, &index); result != VRDX4_OK) {
            return result;
        }
        if (dataIndex) *dataIndex = index;
    } else if (dataIndex) {
        *dataIndex = kUserDataIndex;
    }
    uint16_t correction = 0;
    const int32_t result = factory ? VRDX4C_GetColorSensorFactoryCorrectionDataIndex(handle, &correction)
                                   : VRDX4C_GetColorSensorUserCorrectionDataIndex(handle, &correction);
    if (result != VRDX4_OK) {
        return result;
    }
    if (correctionIndex) *correctionIndex = correction;
    return VRDX4_OK;
}

int32_t SetDateDesc(DeviceHandle handle, const char* description, int32_t year, int32_t month, int32_t day) {
    const bool factory = GetUsesFactoryData(handle) == 1;
    if (description) {
        const int32_t result = factory ? VRDX4C_SetColorSensorFactoryDataDesc(handle, description)
                                       : VRDX4C_SetColorSensorUserDataDesc(handle, description);
        if (result != VRDX4_OK) {
            return result;
        }
    }
    if (year != 0 && month != 0 && day != 0) {
        return factory ? VRDX4C_SetColorSensorFactoryDataCorrectDay(handle, year, month, day)
                       : VRDX4C_SetColorSensorUserDataCorrectDay(handle, year, month, day);
    }
    return VRDX4_OK;
}

int32_t GetDateDesc(DeviceHandle handle, char* description, int32_t* year, int32_t* month, int32_t* day) {
    const bool factory = GetUsesFactoryData(handle) == 1;
    if (description) {
        const int32_t result = factory ? VRDX4C_GetColorSensorFactoryDataDesc(handle, description)
                                       : VRDX4C_GetColorSensorUserDataDesc(handle, description);
        if (result != VRDX4_OK) {
            return result;
        }
    }
    if (year || month || day) {
        int32_t readYear = 0;
        int32_t readMonth = 0;
        int32_t readDay = 0;
        const int32_t result = factory ? VRDX4C_GetColorSensorFactoryDataCorrectDay(handle, &readYear, &readMonth, &readDay)
                                       : VRDX4C_GetColorSensorUserDataCorrectDay(handle, &readYear, &readMonth, &readDay);
        if (result != VRDX4_OK) {
            return result;
        }
        if (year) *year = readYear;
        if (month) *month = readMonth;
        if (day) *day = readDay;
    }
    return VRDX4_OK;
}

}  // namespace
}  // namespace vrdx4

using namespace vrdx4;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDataIndex(int32_t handle, int32_t dataIndex, int32_t correctionDataIndex) {
    return WithBusyFlag(handle, [&] { return SetDataIndex(handle, dataIndex, correctionDataIndex); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDataIndex(int32_t handle, int32_t* dataIndex, int32_t* correctionDataIndex) {
    return WithBusyFlag(handle, [&] { return GetDataIndex(handle, dataIndex, correctionDataIndex); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDateDesc(int32_t handle, const char* description, int32_t year,
                                                          int32_t month, int32_t day) {
    return WithBusyFlag(handle, [&] { return SetDateDesc(handle, description, year, month, day); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDateDesc(int32_t handle, char* description, int32_t* year, int32_t* month,
                                                          int32_t* day) {
    return WithBusyFlag(handle, [&] { return GetDateDesc(handle, description, year, month, day); });
}

}
