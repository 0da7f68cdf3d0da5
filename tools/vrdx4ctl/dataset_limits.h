#pragma once

// What the unit's records can hold, and when a value equals another as its record keeps it. Both
// are asked of the library's own encoders, so the tool agrees with what the library writes.
#include <cstdint>

namespace vrdx4ctl::dataset {

// How a number travels in its record.
enum class RecordEncoding {
    kDecimalText,  // 11 characters of decimal text
    kHundredths,   // integer and hundredths (target brightness and temperature, threshold)
    kTenths,       // a count of tenths in 16 bits (gamma)
};

// Whether the record can hold the value (its encoder accepts it).
bool RecordHolds(RecordEncoding encoding, double value);
// What the record holds, for messages: "0 to 65535.99".
const char* RecordRange(RecordEncoding encoding);

// Equal exactly when both values are held and the record keeps them alike: the same 11 characters,
// the same tenths, or integer and hundredths that read back as the same value (1.999 is stored as
// 1 and 100, and reads back as 2.0 as 2 and 0 does).
bool RecordEqual(RecordEncoding encoding, double a, double b);

inline constexpr int32_t kLargestYear = 3000;
inline constexpr int32_t kLargestMonth = 12;
inline constexpr int32_t kLargestDay = 31;

}  // namespace vrdx4ctl::dataset
