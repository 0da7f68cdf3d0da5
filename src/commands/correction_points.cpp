#include <array>
#include <span>

#include "VRDX4.h"
#include "api/call_frame.h"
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

int32_t ReadPointRecord(DeviceHandle handle, uint8_t code, Triples half, double* points,
                        CorrectionReference* reference) {
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    CorrectionPointRecord record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    DecodeCorrectionPointRecord(record, std::span<double, kCorrectionPoints>(points, kCorrectionPoints),
                                reference->*half);
    return VRDX4_OK;
}

int32_t WritePointRecord(DeviceHandle handle, uint8_t code, Triples half, const double* points,
                         const CorrectionReference* reference) {
    if (!points || !reference) {
        return VRDX4_ERR_FAIL;
    }
    const auto record =
        BuildCorrectionPointRecord(std::span<const double, kCorrectionPoints>(points, kCorrectionPoints), reference->*half);
    if (!record) {
        return VRDX4_ERR_PARAM;
    }
    return WriteCommand(handle, kPageColourData, code, *record);
}

int32_t ReadGamma(DeviceHandle handle, uint8_t code, double* gamma) {
    if (!gamma) {
        return VRDX4_ERR_FAIL;
    }
    *gamma = 0.0;
    std::array<uint8_t, kGammaRecordSize> record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    *gamma = DecodeGammaTenths(GetWord(record, 0));
    return VRDX4_OK;
}

int32_t WriteGamma(DeviceHandle handle, uint8_t code, double gamma) {
    const auto count = EncodeGammaTenths(gamma);
    if (!count) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kGammaRecordSize> record{};
    PutWord(record, 0, *count);
    return WriteCommand(handle, kPageColourData, code, record);
}

int32_t ReadThreshold(DeviceHandle handle, uint8_t code, double* threshold) {
    if (!threshold) {
        return VRDX4_ERR_FAIL;
    }
    *threshold = 0.0;
    std::array<uint8_t, kThresholdRecordSize> record{};
    const int32_t result = ReadCommand(handle, kPageColourData, code, record);
    if (result != VRDX4_OK) {
        return result;
    }
    *threshold = GetIntegerHundredths(record, 0);
    return VRDX4_OK;
}

int32_t WriteThreshold(DeviceHandle handle, uint8_t code, double threshold) {
    const auto encoded = EncodeIntegerHundredths(threshold);
    if (!encoded) {
        return VRDX4_ERR_PARAM;
    }
    std::array<uint8_t, kThresholdRecordSize> record{};
    PutIntegerHundredths(record, 0, *encoded);
    return WriteCommand(handle, kPageColourData, code, record);
}

// Factory items other than the indexes cannot be written in sensor mode 0.
template <class Write>
int32_t FactoryWrite(DeviceHandle handle, Write&& write) noexcept {
    return NoThrow([&] { return FactoryWriteRefused(handle) ? VRDX4_ERR_NOT_AVAILABLE : write(); });
}

}  // namespace
}  // namespace vrdx4

using vrdx4::NoThrow;

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                                CorrectionReference* reference) {
    return NoThrow([&] {
        return vrdx4::ReadPointRecord(handle, vrdx4::kCodeFactoryRefXyz, vrdx4::kRefXyz, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(
    int32_t handle, const double* pointValues, const CorrectionReference* reference) {
    return vrdx4::FactoryWrite(handle, [&] {
        return vrdx4::WritePointRecord(handle, vrdx4::kCodeFactoryRefXyz, vrdx4::kRefXyz, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                             CorrectionReference* reference) {
    return NoThrow([&] {
        return vrdx4::ReadPointRecord(handle, vrdx4::kCodeFactoryRgb, vrdx4::kRgb, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle,
                                                                             const double* pointValues,
                                                                             const CorrectionReference* reference) {
    return vrdx4::FactoryWrite(handle, [&] {
        return vrdx4::WritePointRecord(handle, vrdx4::kCodeFactoryRgb, vrdx4::kRgb, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double* gammaForCorrection) {
    return NoThrow([&] { return vrdx4::ReadGamma(handle, vrdx4::kCodeFactoryGamma, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double gammaForCorrection) {
    return vrdx4::FactoryWrite(
        handle, [&] { return vrdx4::WriteGamma(handle, vrdx4::kCodeFactoryGamma, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double* thresholdForCorrection) {
    return NoThrow(
        [&] { return vrdx4::ReadThreshold(handle, vrdx4::kCodeFactoryThreshold, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double thresholdForCorrection) {
    return vrdx4::FactoryWrite(
        handle, [&] { return vrdx4::WriteThreshold(handle, vrdx4::kCodeFactoryThreshold, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double* pointValues,
                                                                             CorrectionReference* reference) {
    return NoThrow([&] {
        return vrdx4::ReadPointRecord(handle, vrdx4::kCodeUserRefXyz, vrdx4::kRefXyz, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle,
                                                                             const double* pointValues,
                                                                             const CorrectionReference* reference) {
    return NoThrow([&] {
        return vrdx4::WritePointRecord(handle, vrdx4::kCodeUserRefXyz, vrdx4::kRefXyz, pointValues, reference);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double* pointValues,
                                                                          CorrectionReference* reference) {
    return NoThrow(
        [&] { return vrdx4::ReadPointRecord(handle, vrdx4::kCodeUserRgb, vrdx4::kRgb, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double* pointValues,
                                                                          const CorrectionReference* reference) {
    return NoThrow(
        [&] { return vrdx4::WritePointRecord(handle, vrdx4::kCodeUserRgb, vrdx4::kRgb, pointValues, reference); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double* gammaForCorrection) {
    return NoThrow([&] { return vrdx4::ReadGamma(handle, vrdx4::kCodeUserGamma, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double gammaForCorrection) {
    return NoThrow([&] { return vrdx4::WriteGamma(handle, vrdx4::kCodeUserGamma, gammaForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double* thresholdForCorrection) {
    return NoThrow([&] { return vrdx4::ReadThreshold(handle, vrdx4::kCodeUserThreshold, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double thresholdForCorrection) {
    return NoThrow([&] { return vrdx4::WriteThreshold(handle, vrdx4::kCodeUserThreshold, thresholdForCorrection); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle) {
    return NoThrow([&] { return vrdx4::WriteCommand(handle, vrdx4::kPageColourData, vrdx4::kCodeSendCorrectionData, {}); });
}

}
