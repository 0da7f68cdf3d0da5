/*
 * Moves the correction points, gamma and threshold between the caller's doubles and fixed-size
 * records on the colour data page. A getter checks its output pointers, reads the record and
 * decodes it after a successful read; a setter for one of the two data sets asks WriteRefusedFor
 * first, then encodes the input and writes. The point records share one reader and one writer,
 * which are told by a pointer to member which triples to use. The exports at the end resolve the
 * handle through OnDevice and fix the data set, so factory and user calls run the same code with
 * different command codes.
 */
#include "commands/correction_points.h"

#include <array>
#include <span>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "commands/correction_records.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// One 16-bit word at offset 0, holding the gamma as a count of tenths.
constexpr size_t kGammaRecordSize = 2;
// Filled and read by the integer-hundredths codec at offset 0; the size has to match what that
// codec and the device exchange.
constexpr size_t kThresholdRecordSize = 4;

// Which half of the CorrectionReference a point record carries.
using Triples = double (CorrectionReference::*)[kCorrectionTripleValues];
// The member type includes the array length, so reference->*half converts to the fixed-extent span
// of 27 doubles that the record functions take. A member of another length would not compile here.
constexpr Triples kRefXyz = &CorrectionReference::refXyzForCorrection;
constexpr Triples kRgb = &CorrectionReference::rgbForCorrection;

// Reads one code and splits its 36 texts into nine point values and 27 triple values. Only the
// chosen half of the reference is stored; the other half keeps what the caller had in it.
int32_t ReadPointRecord(CVRDX4Control* device, uint8_t code, Triples half, double* points,
                        CorrectionReference* reference) {
    // Both outputs are required, because one record fills both; a missing one ends the call before
    // any exchange.
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    CorrectionPointRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    // The caller's arrays are still untouched here, so a failed read leaves their old contents,
    // unlike the gamma and threshold getters, which store 0.0 first.
    if (result != VRDX4_OK) {
        return result;
    }
    // The span is made from a bare pointer, so its length is a promise and not a check: the caller
    // must provide room for nine doubles.
    DecodeCorrectionPointRecord(record, std::span<double, kCorrectionPoints>(points, kCorrectionPoints),
                                reference->*half);
    return VRDX4_OK;
}

// Takes the pair of codes and not a resolved code, because the set is also needed for the refusal
// check. The order of the checks decides the result: a refused set gives VRDX4_ERR_NOT_AVAILABLE
// even when the pointers are null.
int32_t WritePointRecord(CVRDX4Control* device, DataSet set, DataSetCodes codes, Triples half, const double* points,
                         const CorrectionReference* reference) {
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    // The whole record is built before anything is sent, so one value that has no text form stops
    // the write and no partial record goes out.
    const auto record = BuildCorrectionPointRecord(
        std::span<const double, kCorrectionPoints>(points, kCorrectionPoints), reference->*half);
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(device, kPageColourData, CodeFor(codes, set), *record);
}

}  // namespace

// The code is looked up here because reading needs the set for nothing else; there is no refusal
// check on reads.
int32_t GetCorrectionRefXyz(CVRDX4Control* device, DataSet set, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, CodeFor(kCorrectionRefXyzCodes, set), kRefXyz, pointValues, reference);
}

int32_t SetCorrectionRefXyz(CVRDX4Control* device, DataSet set, const double* pointValues,
                            const CorrectionReference* reference) {
    return WritePointRecord(device, set, kCorrectionRefXyzCodes, kRefXyz, pointValues, reference);
}

// Same record layout as the reference XYZ, under its own codes and with the other member of the
// reference.
int32_t GetCorrectionRgb(CVRDX4Control* device, DataSet set, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, CodeFor(kCorrectionRgbCodes, set), kRgb, pointValues, reference);
}

int32_t SetCorrectionRgb(CVRDX4Control* device, DataSet set, const double* pointValues,
                         const CorrectionReference* reference) {
    return WritePointRecord(device, set, kCorrectionRgbCodes, kRgb, pointValues, reference);
}

// Stores 0.0 before the exchange, so a failed read leaves zero and not the caller's old value. A
// count of 22 decodes to about 2.2.
int32_t GetCorrectionGamma(CVRDX4Control* device, DataSet set, double* gammaForCorrection) {
    if (!gammaForCorrection) {
        return VRDX4_ERR_FAIL;
    }
    *gammaForCorrection = 0.0;
    std::array<uint8_t, kGammaRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kCorrectionGammaCodes, set), record);
    if (result != VRDX4_OK) {
        return result;
    }
    *gammaForCorrection = DecodeGammaTenths(GetWord(record, 0));
    return VRDX4_OK;
}

// The value is rounded to the nearest tenth: 2.24 is sent as the count 22 and reads back as about
// 2.2. A negative, non-finite or too large value gives VRDX4_ERR_PARAM without a write.
int32_t SetCorrectionGamma(CVRDX4Control* device, DataSet set, double gammaForCorrection) {
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    const auto count = EncodeGammaTenths(gammaForCorrection);
    if (!count) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kGammaRecordSize> record{};
    PutWord(record, 0, *count);
    return WriteCommand(device, kPageColourData, CodeFor(kCorrectionGammaCodes, set), record);
}

// Follows the gamma getter: null fails first, then the output becomes 0.0, and it is replaced only
// after a successful read.
int32_t GetCorrectionThreshold(CVRDX4Control* device, DataSet set, double* thresholdForCorrection) {
    if (!thresholdForCorrection) {
        return VRDX4_ERR_FAIL;
    }
    *thresholdForCorrection = 0.0;
    std::array<uint8_t, kThresholdRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kCorrectionThresholdCodes, set), record);
    if (result != VRDX4_OK) {
        return result;
    }
    *thresholdForCorrection = GetIntegerHundredths(record, 0);
    return VRDX4_OK;
}

int32_t SetCorrectionThreshold(CVRDX4Control* device, DataSet set, double thresholdForCorrection) {
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    // The codec decides which thresholds can be represented; a value it rejects ends in
    // VRDX4_ERR_PARAM before the device is written.
    const auto encoded = EncodeIntegerHundredths(thresholdForCorrection);
    if (!encoded) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kThresholdRecordSize> record{};
    PutIntegerHundredths(record, 0, *encoded);
    return WriteCommand(device, kPageColourData, CodeFor(kCorrectionThresholdCodes, set), record);
}

// Sends a command with an empty payload. It takes no data set, so WriteRefusedFor is not consulted
// here.
int32_t SendColorSensorCorrectionData(CVRDX4Control* device) {
    return WriteCommand(device, kPageColourData, kCodeSendCorrectionData, {});
}

}  // namespace vrdx4

extern "C" {

// pointValues must hold nine doubles; of the reference, refXyzForCorrection is filled and
// rgbForCorrection stays as it was.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                                 CorrectionReference* reference) {
    // The lambda captures the parameters by reference, so it must run before this call returns.
    // The exports below rely on the same thing.
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionRefXyz(device, vrdx4::DataSet::Factory, pointValues, reference);
    });
}

// Reads nine doubles from pointValues and the refXyzForCorrection half of the reference; the RGB
// half is not sent.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(int32_t handle,
                                                                                 const double* pointValues,
                                                                                 const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionRefXyz(device, vrdx4::DataSet::Factory, pointValues, reference);
    });
}

// Fills rgbForCorrection and leaves refXyzForCorrection alone, so one CorrectionReference can
// collect both halves over two calls.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                              CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionRgb(device, vrdx4::DataSet::Factory, pointValues, reference);
    });
}

// The point values travel again in this record beside the RGB triples, so they must be supplied
// here too.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle, const double* pointValues,
                                                                              const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionRgb(device, vrdx4::DataSet::Factory, pointValues, reference);
    });
}

// Reads have no sensor mode check of their own, even for the factory set.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                                double* gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionGamma(device, vrdx4::DataSet::Factory, gammaForCorrection);
    });
}

// The refusal check for the factory set comes before the range check, so a refused call reports
// that even for an unusable gamma.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                                double gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionGamma(device, vrdx4::DataSet::Factory, gammaForCorrection);
    });
}

// After a failed read the output holds 0.0, so the return code has to be tested before the value
// is used.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                                double* thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionThreshold(device, vrdx4::DataSet::Factory, thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                                double thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionThreshold(device, vrdx4::DataSet::Factory, thresholdForCorrection);
    });
}

// Differs from the factory export in the DataSet value alone, which selects the other code of the
// pair; array sizes and results follow the same rules.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                              CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionRefXyz(device, vrdx4::DataSet::User, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle, const double* pointValues,
                                                                              const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionRefXyz(device, vrdx4::DataSet::User, pointValues, reference);
    });
}

// Needs the same nine-double array as the reference XYZ call and overwrites it with the point
// values of the RGB record.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                           CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionRgb(device, vrdx4::DataSet::User, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double* pointValues,
                                                                           const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionRgb(device, vrdx4::DataSet::User, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                             double* gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionGamma(device, vrdx4::DataSet::User, gammaForCorrection);
    });
}

// The gamma is passed by value, so the range check in the encoder is the only test of the input.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                             double gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionGamma(device, vrdx4::DataSet::User, gammaForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                             double* thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionThreshold(device, vrdx4::DataSet::User, thresholdForCorrection);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                             double thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionThreshold(device, vrdx4::DataSet::User, thresholdForCorrection);
    });
}

// Takes no values: correction data to be used by the device has to be written through the setters
// separately.
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCorrectionData(device); });
}
}
