/*
 * Asks the library's encoders whether a number fits its record and whether two numbers become the
 * same record. A value that an encoder refuses is not held, and so equals nothing, not even
 * itself. RecordRange only words the limits for messages; the encoders decide, so its texts have
 * to be kept in step with them by hand.
 */
#include "dataset_limits.h"

#include <array>
#include <optional>

#include "commands/codecs.h"
#include "commands/correction_records.h"

namespace vrdx4ctl::dataset {
namespace {

// The value as the unit reads the integer-and-hundredths record back.
std::optional<double> HundredthsHeld(double value) {
    const auto encoded = vrdx4::EncodeIntegerHundredths(value);
    if (!encoded) return std::nullopt;
    // Goes through the four record bytes because different pairs of integer and hundredths can
    // read back as one value, so comparing the encoded pairs would be too strict.
    std::array<uint8_t, 4> bytes{};
    vrdx4::PutIntegerHundredths(bytes, 0, *encoded);
    return vrdx4::GetIntegerHundredths(bytes, 0);
}

}  // namespace

bool RecordHolds(RecordEncoding encoding, double value) {
    switch (encoding) {
        case RecordEncoding::kDecimalText: return vrdx4::FormatDecimalText(value).has_value();
        case RecordEncoding::kHundredths: return vrdx4::EncodeIntegerHundredths(value).has_value();
        case RecordEncoding::kTenths: return vrdx4::EncodeGammaTenths(value).has_value();
    }
    return false;
}

const char* RecordRange(RecordEncoding encoding) {
    switch (encoding) {
        case RecordEncoding::kDecimalText:
            return "11 characters of decimal text: greater than -10000000000 and less than 100000000000";
        case RecordEncoding::kHundredths: return "0 to 65535.99";
        case RecordEncoding::kTenths: return "0 to 6553.5";
    }
    return "";
}

bool RecordEqual(RecordEncoding encoding, double a, double b) {
    switch (encoding) {
        case RecordEncoding::kDecimalText: {
            const auto textA = vrdx4::FormatDecimalText(a);
            // textA is tested first because two empty optionals compare equal, which would make
            // two refused values equal.
            return textA && textA == vrdx4::FormatDecimalText(b);
        }
        case RecordEncoding::kHundredths: {
            const auto heldA = HundredthsHeld(a);
            return heldA && heldA == HundredthsHeld(b);
        }
        case RecordEncoding::kTenths: {
            const auto countA = vrdx4::EncodeGammaTenths(a);
            return countA && countA == vrdx4::EncodeGammaTenths(b);
        }
    }
    return false;
}

}  // namespace vrdx4ctl::dataset
