/*
 * Exports the choice of the colour sensor's data set and correction index, and the description and
 * date stored with a set. Choosing sends the index commands first and records factory or user
 * last; the other calls ask ChosenDataSet which set to work on. Unlike calls that combine several
 * results, these stop at the first command that fails and return its code. Steps already done are
 * not undone.
 */
#include "VRDX4.h"
#include "commands/data_set.h"
#include "commands/data_set_selection.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// The data index of the exported calls: 0 to 2 name the factory set, 3 the user set; only 0 and 3
// can be selected here.
constexpr int32_t kSelectFactoryData = 0;
// Not sent as a factory index: on a set it picks the user branch, and on a get it is reported
// without asking the device for a data index.
constexpr int32_t kUserDataIndex = 3;
constexpr uint32_t kLargestCorrectionDataIndex = 3;

// Both indexes are checked before the first command, so VRDX4_ERR_PARAM means that nothing was
// changed.
int32_t SetDataIndex(CVRDX4Control* device, int32_t dataIndex, int32_t correctionIndex) {
    if (dataIndex != kSelectFactoryData && dataIndex != kUserDataIndex) {
        return VRDX4_ERR_PARAM;
    }
    // The cast lets one comparison cover both ends: -1 becomes 4294967295 and is rejected, while 0
    // to 3 pass. It also makes the narrowing to 16 bits below lossless.
    if (static_cast<uint32_t>(correctionIndex) > kLargestCorrectionDataIndex) {
        return VRDX4_ERR_PARAM;
    }
    const auto correction = static_cast<uint16_t>(correctionIndex);
    if (dataIndex == kSelectFactoryData) {
        // If the correction command after this one fails, the factory index has already been sent
        // but the recorded choice is still the old one.
        if (const int32_t result = SetColorSensorFactoryDataIndex(device, 0); result != VRDX4_OK) {
            return result;
        }
        if (const int32_t result = SetCorrectionDataIndex(device, DataSet::Factory, correction); result != VRDX4_OK) {
            return result;
        }
        // Recorded only after both commands succeeded, so a failed call does not switch the set in
        // use.
        SetUsesFactoryData(device, 1);
        return VRDX4_OK;
    }
    if (const int32_t result = SetCorrectionDataIndex(device, DataSet::User, correction); result != VRDX4_OK) {
        return result;
    }
    SetUsesFactoryData(device, 0);
    return VRDX4_OK;
}

int32_t GetDataIndex(CVRDX4Control* device, int32_t* dataIndex, int32_t* correctionIndex) {
    const DataSet set = ChosenDataSet(device);
    if (set == DataSet::Factory) {
        // In the factory case the index is read even when the caller passed null for it, so a
        // failure here ends the call before the correction index is read.
        int32_t index = 0;
        if (const int32_t result = GetColorSensorFactoryDataIndex(device, &index); result != VRDX4_OK) {
            return result;
        }
        if (dataIndex) *dataIndex = index;
    } else if (dataIndex) {
        *dataIndex = kUserDataIndex;
    }
    // The data index may already be stored when this read fails; the correction output is then
    // left untouched.
    uint16_t correction = 0;
    if (const int32_t result = GetCorrectionDataIndex(device, set, &correction); result != VRDX4_OK) {
        return result;
    }
    if (correctionIndex) *correctionIndex = correction;
    return VRDX4_OK;
}

// Description and date are optional separately: a null description or an incomplete date skips
// that part.
int32_t SetDateDesc(CVRDX4Control* device, const char* description, int32_t year, int32_t month, int32_t day) {
    const DataSet set = ChosenDataSet(device);
    if (description) {
        if (const int32_t result = SetDataDesc(device, set, description); result != VRDX4_OK) {
            return result;
        }
    }
    // All three parts must be nonzero. A call with 2024, 0, 5 writes no date and still returns
    // VRDX4_OK if the description, when given, was written. An empty description is not null and
    // is passed on.
    if (year != 0 && month != 0 && day != 0) {
        return SetDataCorrectDay(device, set, year, month, day);
    }
    return VRDX4_OK;
}

int32_t GetDateDesc(CVRDX4Control* device, char* description, int32_t* year, int32_t* month, int32_t* day) {
    const DataSet set = ChosenDataSet(device);
    if (description) {
        if (const int32_t result = GetDataDesc(device, set, description); result != VRDX4_OK) {
            return result;
        }
    }
    // One wanted part is enough to read the whole date, as the command delivers all three
    // together; with none wanted the read is saved.
    if (year || month || day) {
        int32_t readYear = 0;
        int32_t readMonth = 0;
        int32_t readDay = 0;
        if (const int32_t result = GetDataCorrectDay(device, set, &readYear, &readMonth, &readDay);
            result != VRDX4_OK) {
            return result;
        }
        // Reached only after a successful read, so on failure the date outputs keep their old
        // values, though the description may already be filled.
        if (year) *year = readYear;
        if (month) *month = readMonth;
        if (day) *day = readDay;
    }
    return VRDX4_OK;
}

}  // namespace
}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDataIndex(int32_t handle, int32_t dataIndex,
                                                           int32_t correctionDataIndex) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDataIndex(device, dataIndex, correctionDataIndex);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDataIndex(int32_t handle, int32_t* dataIndex,
                                                           int32_t* correctionDataIndex) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDataIndex(device, dataIndex, correctionDataIndex);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDateDesc(int32_t handle, const char* description, int32_t year,
                                                          int32_t month, int32_t day) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDateDesc(device, description, year, month, day);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDateDesc(int32_t handle, char* description, int32_t* year,
                                                          int32_t* month, int32_t* day) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDateDesc(device, description, year, month, day);
    });
}
}
