/*
 * Moves colour sensor calibration data between the caller and the device, for a factory and a user
 * data set. Each exported function fixes the data set and runs one internal function through
 * OnDevice. Reads fetch a fixed-size record, decode it and fill the outputs; writes check for
 * refusal, check and encode the arguments, then send the record. CodeFor picks the command code
 * from a pair that holds one code for each set. The record layouts live in the encode and decode
 * functions, so the code here handles order, error codes and null pointers.
 */
#include "commands/calib_data.h"

#include <span>

#include "VRDX4.h"
#include "commands/calib_records.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Shared by both records that carry a header. Each output is optional, so a caller can ask for the
// calibration type alone by passing null for the two targets.
void StoreHeader(const CalibHeader& header, double* targetBright, double* targetTemp, int32_t* calibType) {
    if (targetBright) *targetBright = header.targetBright;
    if (targetTemp) *targetTemp = header.targetTemp;
    if (calibType) *calibType = header.calibType;
}

using ReferenceArray = double (CalibReference::*)[kCalibTextCount];

// One reader serves both arrays of CalibReference: the member pointer says which array is filled,
// and the code must belong to that same array. The other array in the structure is left as it was.
int32_t ReadCalibText(CVRDX4Control* device, uint8_t code, CalibReference* reference, ReferenceArray array) {
    // Checked before the read, so a null reference is VRDX4_ERR_FAIL without any exchange with the
    // device.
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    CalibTextRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    // Returning before the decode keeps the caller's array unchanged when the read fails.
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCalibTextRecord(record, reference->*array);
    return VRDX4_OK;
}

// Takes the data set and the code pair instead of a finished code, as the reader does, because the
// refusal check needs to know the set as well.
int32_t WriteCalibText(CVRDX4Control* device, DataSet set, DataSetCodes codes, const CalibReference* reference,
                       ReferenceArray array) {
    // Refusal outranks argument errors: a null reference for a refused set gives
    // VRDX4_ERR_NOT_AVAILABLE, not VRDX4_ERR_FAIL.
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (!reference) {
        return VRDX4_ERR_FAIL;
    }
    const auto record = EncodeCalibTextRecord(reference->*array);
    // The record is empty when one of the values has no decimal text that fits. Nothing has been
    // sent by then, so the device keeps its old record whole.
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(device, kPageColourData, CodeFor(codes, set), *record);
}

// These member pointers tie each public item to its array; the getter and setter of an item must
// use the same one.
constexpr ReferenceArray kRefXyz = &CalibReference::refXyzForCalib;
constexpr ReferenceArray kXyzCount = &CalibReference::xyzCountForCalib;

}  // namespace

// Reads the whole record once and splits it into header and values. Any output may be null, and
// none is written when the read fails.
int32_t GetCalibData(CVRDX4Control* device, DataSet set, double* targetBright, double* targetTemp, int32_t* calibType,
                     double* calibValues) {
    CalibDataRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kCalibDataCodes, set), record);
    if (result != VRDX4_OK) {
        return result;
    }
    StoreHeader(DecodeCalibDataHeader(record), targetBright, targetTemp, calibType);
    if (calibValues) {
        // The span takes its length from the constant, not from the caller, so the buffer must
        // have room for kCalibValueCount doubles.
        DecodeCalibValues(record, std::span<double, kCalibValueCount>(calibValues, kCalibValueCount));
    }
    return VRDX4_OK;
}

// Values the record cannot hold are refused rather than stored wrongly.
int32_t SetCalibData(CVRDX4Control* device, DataSet set, double targetBright, double targetTemp, int32_t calibType,
                     const double* calibValues) {
    // Comes first so that a refused set gives the same answer whatever the other arguments are.
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    // The encoder writes every type other than 0 as the second type, so a 2 let through here would
    // be stored as type 1. A type of 2, which GetCalibData reports for an unrecognised mark,
    // therefore cannot be written back.
    if (calibType != 0 && calibType != 1) {
        return VRDX4_ERR_PARAM;
    }
    const auto bright = EncodeIntegerHundredths(targetBright);
    const auto temp = EncodeIntegerHundredths(targetTemp);
    // Both targets are converted before either is tested, and one that cannot be represented
    // refuses the whole call.
    if (!bright || !temp) {
        return VRDX4_ERR_PARAM;
    }
    // Null values are VRDX4_ERR_FAIL, but after the checks above: calibType 5 with null values
    // gives VRDX4_ERR_PARAM.
    if (!calibValues) {
        return VRDX4_ERR_FAIL;
    }
    // The caller's array must hold kCalibValueCount doubles, as in GetCalibData. Encoding the
    // complete record before sending means one bad value stops the write and no partial record
    // goes out.
    const auto record = EncodeCalibDataRecord(*bright, *temp, calibType,
                                              std::span<const double, kCalibValueCount>(calibValues, kCalibValueCount));
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(device, kPageColourData, CodeFor(kCalibDataCodes, set), *record);
}

// The set matters here just for choosing the code; reads have no refusal check, so the factory set
// can be asked for at any time.
int32_t GetCalibRefXyz(CVRDX4Control* device, DataSet set, CalibReference* reference) {
    return ReadCalibText(device, CodeFor(kCalibRefXyzCodes, set), reference, kRefXyz);
}

// Passes the code pair for the reference XYZ item along with its array, so WriteCalibText can
// check the set first and pick the code last.
int32_t SetCalibRefXyz(CVRDX4Control* device, DataSet set, const CalibReference* reference) {
    return WriteCalibText(device, set, kCalibRefXyzCodes, reference, kRefXyz);
}

// Uses the same text record layout as the reference XYZ item; the code and the array are what
// differ.
int32_t GetCalibXyzCount(CVRDX4Control* device, DataSet set, CalibReference* reference) {
    return ReadCalibText(device, CodeFor(kCalibXyzCountCodes, set), reference, kXyzCount);
}

int32_t SetCalibXyzCount(CVRDX4Control* device, DataSet set, const CalibReference* reference) {
    return WriteCalibText(device, set, kCalibXyzCountCodes, reference, kXyzCount);
}

// Reads the header alone through its own command and record. That record marks the type
// differently from the full calibration record, so the two decoders are not interchangeable,
// though both report 0, 1 or 2.
int32_t GetTargetBrightAndTemp(CVRDX4Control* device, DataSet set, double* targetBright, double* targetTemp,
                               int32_t* calibType) {
    TargetBrightAndTempRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kTargetBrightAndTempCodes, set), record);
    // Outputs are filled on success alone; on failure they keep the caller's values.
    if (result == VRDX4_OK) {
        StoreHeader(DecodeTargetBrightAndTemp(record), targetBright, targetTemp, calibType);
    }
    return result;
}

// The command has no payload, and it takes no data set, so there is no refusal check as there is
// in the setters.
int32_t SendColorSensorCalibData(CVRDX4Control* device) {
    return WriteCommand(device, kPageColourData, kCodeSendCalibData, {});
}

}  // namespace vrdx4

extern "C" {

// The exported functions go through OnDevice, not WithBusyFlag, and hand the pointers on
// untouched, so the null rules are those of the internal functions.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double* targetBright,
                                                                   double* targetTemp, int32_t* calibType,
                                                                   double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibData(device, vrdx4::DataSet::Factory, targetBright, targetTemp, calibType, calibValues);
    });
}

// The factory setters are the ones the refusal in sensor mode 0 applies to; callers should expect
// VRDX4_ERR_NOT_AVAILABLE from them.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright,
                                                                   double targetTemp, int32_t calibType,
                                                                   const double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibData(device, vrdx4::DataSet::Factory, targetBright, targetTemp, calibType, calibValues);
    });
}

// Fills refXyzForCalib and leaves xyzCountForCalib alone, so one structure can be completed by
// this call and the XYZ count getter.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibRefXyz(device, vrdx4::DataSet::Factory, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibRefXyz(device, vrdx4::DataSet::Factory, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibXyzCount(device, vrdx4::DataSet::Factory, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibXyzCount(device, vrdx4::DataSet::Factory, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double* targetBright,
                                                                double* targetTemp, int32_t* calibType,
                                                                double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibData(device, vrdx4::DataSet::User, targetBright, targetTemp, calibType, calibValues);
    });
}

// Follows the same path and order of checks as the factory setter; the data set is the sole
// difference.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright, double targetTemp,
                                                                int32_t calibType, const double* calibValues) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibData(device, vrdx4::DataSet::User, targetBright, targetTemp, calibType, calibValues);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibRefXyz(device, vrdx4::DataSet::User, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle, const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibRefXyz(device, vrdx4::DataSet::User, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle, CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCalibXyzCount(device, vrdx4::DataSet::User, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       const CalibReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCalibXyzCount(device, vrdx4::DataSet::User, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCalibData(device); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                             double* targetTemp, int32_t* calibType) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetTargetBrightAndTemp(device, vrdx4::DataSet::Factory, targetBright, targetTemp, calibType);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle, double* targetBright,
                                                                          double* targetTemp, int32_t* calibType) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetTargetBrightAndTemp(device, vrdx4::DataSet::User, targetBright, targetTemp, calibType);
    });
}
}
