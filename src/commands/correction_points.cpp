#include "commands/correction_points.h"

#include <array>
#include <span>

#include "VRDX4.h"
#include "registry/call_frame.h"
#include "codecs.h"
#include "command_rules.h"
#include "correction_records.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr uint8_t kCodeFactoryRefXyz = 0x88;
constexpr uint8_t kCodeFactoryRgb = 0x89;
constexpr uint8_t kCodeFactoryGamma = 0x8a;
constexpr uint8_t kCodeFactoryThreshold = 0x8b;
constexpr uint8_t kCodeUserRefXyz = 0x98;
constexpr uint8_t kCodeUserRgb = 0x99;
constexpr uint8_t kCodeUserGamma = 0x9a;
constexpr uint8_t kCodeUserThreshold = 0x9b;
constexpr uint8_t kCodeSendCorrectionData = 0xa1;

constexpr size_t kGammaRecordSize = 2;
constexpr size_t kThresholdRecordSize = 4;

// Which half of the CorrectionReference a point record carries.
using Triples = double (CorrectionReference::*)[kCorrectionTripleValues];
constexpr Triples kRefXyz = &CorrectionReference::refXyzForCorrection;
constexpr Triples kRgb = &CorrectionReference::rgbForCorrection;

int32_t ReadPointRecord(CVRDX4Control* device, uint8_t code, Triples half, double* points,
                        CorrectionReference* reference) {
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    CorrectionPointRecord record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCorrectionPointRecord(record, std::span<double, kCorrectionPoints>(points, kCorrectionPoints),
                                reference->*half);
    return VRDX4_OK;
}

int32_t WritePointRecord(CVRDX4Control* device, uint8_t code, Triples half, const double* points,
                         const CorrectionReference* reference) {
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    const auto record =
        BuildCorrectionPointRecord(std::span<const double, kCorrectionPoints>(points, kCorrectionPoints), reference->*half);
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(device, kPageColourData, code, *record);
}

int32_t ReadGamma(CVRDX4Control* device, uint8_t code, double* gamma) {
    if (!gamma) {
        return VRDX4_ERR_FAIL;
    }
    *gamma = 0.0;
    std::array<uint8_t, kGammaRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    *gamma = DecodeGammaTenths(GetWord(record, 0));
    return VRDX4_OK;
}

int32_t WriteGamma(CVRDX4Control* device, uint8_t code, double gamma) {
    const auto count = EncodeGammaTenths(gamma);
    if (!count) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kGammaRecordSize> record{};
    PutWord(record, 0, *count);
    return WriteCommand(device, kPageColourData, code, record);
}

int32_t ReadThreshold(CVRDX4Control* device, uint8_t code, double* threshold) {
    if (!threshold) {
        return VRDX4_ERR_FAIL;
    }
    *threshold = 0.0;
    std::array<uint8_t, kThresholdRecordSize> record{};
    const int32_t result = ReadCommand(device, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    *threshold = GetIntegerHundredths(record, 0);
    return VRDX4_OK;
}

int32_t WriteThreshold(CVRDX4Control* device, uint8_t code, double threshold) {
    const auto encoded = EncodeIntegerHundredths(threshold);
    if (!encoded) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kThresholdRecordSize> record{};
    PutIntegerHundredths(record, 0, *encoded);
    return WriteCommand(device, kPageColourData, code, record);
}

// Factory items other than the indexes cannot be written in sensor mode 0.
template <class Write>
int32_t FactoryWrite(CVRDX4Control* device, Write&& write) {
    return FactoryWriteRefused(device) ? VRDX4_ERR_NOT_AVAILABLE : write();
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

int32_t GetColorSensorFactoryRefXYZForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, kCodeFactoryRefXyz, kRefXyz, pointValues, reference);
}

int32_t GetColorSensorFactoryRGBForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, kCodeFactoryRgb, kRgb, pointValues, reference);
}

int32_t GetColorSensorFactoryGammaForCorrectionData(CVRDX4Control* device, double* gammaForCorrection) {
    return ReadGamma(device, kCodeFactoryGamma, gammaForCorrection);
}

int32_t GetColorSensorFactoryThresholdForCorrection(CVRDX4Control* device, double* thresholdForCorrection) {
    return ReadThreshold(device, kCodeFactoryThreshold, thresholdForCorrection);
}

int32_t GetColorSensorUserRefXYZForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, kCodeUserRefXyz, kRefXyz, pointValues, reference);
}

int32_t SetColorSensorUserRefXYZForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference) {
    return WritePointRecord(device, kCodeUserRefXyz, kRefXyz, pointValues, reference);
}

int32_t GetColorSensorUserRGBForCorrectionData(CVRDX4Control* device, double* pointValues, CorrectionReference* reference) {
    return ReadPointRecord(device, kCodeUserRgb, kRgb, pointValues, reference);
}

int32_t SetColorSensorUserRGBForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference) {
    return WritePointRecord(device, kCodeUserRgb, kRgb, pointValues, reference);
}

int32_t GetColorSensorUserGammaForCorrectionData(CVRDX4Control* device, double* gammaForCorrection) {
    return ReadGamma(device, kCodeUserGamma, gammaForCorrection);
}

int32_t SetColorSensorUserGammaForCorrectionData(CVRDX4Control* device, double gammaForCorrection) {
    return WriteGamma(device, kCodeUserGamma, gammaForCorrection);
}

int32_t GetColorSensorUserThresholdForCorrection(CVRDX4Control* device, double* thresholdForCorrection) {
    return ReadThreshold(device, kCodeUserThreshold, thresholdForCorrection);
}

int32_t SetColorSensorUserThresholdForCorrection(CVRDX4Control* device, double thresholdForCorrection) {
    return WriteThreshold(device, kCodeUserThreshold, thresholdForCorrection);
}

int32_t SendColorSensorCorrectionData(CVRDX4Control* device) {
    return WriteCommand(device, kPageColourData, kCodeSendCorrectionData, {});
}

int32_t SetColorSensorFactoryRefXYZForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference) {
    return FactoryWrite(device, [&] { return WritePointRecord(device, kCodeFactoryRefXyz, kRefXyz, pointValues, reference); });
}

int32_t SetColorSensorFactoryRGBForCorrectionData(CVRDX4Control* device, const double* pointValues, const CorrectionReference* reference) {
    return FactoryWrite(device, [&] { return WritePointRecord(device, kCodeFactoryRgb, kRgb, pointValues, reference); });
}

int32_t SetColorSensorFactoryGammaForCorrectionData(CVRDX4Control* device, double gammaForCorrection) {
    return FactoryWrite(device, [&] { return WriteGamma(device, kCodeFactoryGamma, gammaForCorrection); });
}

int32_t SetColorSensorFactoryThresholdForCorrection(CVRDX4Control* device, double thresholdForCorrection) {
    return FactoryWrite(device, [&] { return WriteThreshold(device, kCodeFactoryThreshold, thresholdForCorrection); });
}

}  // namespace vrdx4



extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                                CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryRefXYZForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(
    int32_t handle, const double* pointValues, const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryRefXYZForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                             CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryRGBForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle,
                                                                             const double* pointValues,
                                                                             const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryRGBForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double* gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryGammaForCorrectionData(device, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryGammaForCorrectionData(device, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double* thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryThresholdForCorrection(device, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryThresholdForCorrection(device, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                             CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserRefXYZForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle,
                                                                             const double* pointValues,
                                                                             const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserRefXYZForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                          CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserRGBForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double* pointValues,
                                                                          const CorrectionReference* reference) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserRGBForCorrectionData(device, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double* gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserGammaForCorrectionData(device, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double gammaForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserGammaForCorrectionData(device, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double* thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorUserThresholdForCorrection(device, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double thresholdForCorrection) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorUserThresholdForCorrection(device, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SendColorSensorCorrectionData(device); });
}

}
