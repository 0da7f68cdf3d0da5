/*
 * Reads and writes the factory data index and, for either colour data set, the correction data
 * index, the description and the correction day. The exports bind a handle to a device and fix the
 * set; the functions behind them are shared by both sets, and CodeFor picks the command code for
 * the set given. Writes check their arguments before building a fixed-size payload, and
 * description and day writes ask WriteRefusedFor before that. Reads fill a zeroed local buffer
 * first, so a failed command does not hand partial data to the caller.
 */
#include "commands/data_set_selection.h"

#include <array>
#include <cstdio>

#include "VRDX4.h"
#include "commands/command_rules.h"
#include "commands/command_table.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

constexpr size_t kIndexSize = 2;
// Applied in both directions: a larger index is rejected on a write and also when the unit replies
// with one.
constexpr int32_t kLargestFactoryDataIndex = 2;
// Applied to writes only; a read passes on whatever low byte the unit returns.
constexpr uint16_t kLargestCorrectionDataIndex = 3;

// Size on the wire, without a terminator. A caller's buffer for reading needs one byte more, 17 in
// all.
constexpr size_t kDescriptionSize = 16;

// "%4d%02d%02d": year in characters 0 to 3, month in 4 and 5, day in 6 and 7.
constexpr size_t kCorrectDaySize = 8;
// Upper limits only: 0 is accepted for year, month and day, and the day is not checked against the
// month.
constexpr uint32_t kLargestYear = 3000;
constexpr uint32_t kLargestMonth = 12;
constexpr uint32_t kLargestDay = 31;

// As a decimal integer conversion: leading white space, an optional sign, digits up to the first
// other character; 0 when there are none. The fields are at most four characters long.
int32_t ParseIntegerField(std::span<const uint8_t> field) {
    // White space has to be skipped because "%4d" pads short years with spaces: year 987 is stored
    // as " 987" and must read back as 987.
    size_t pos = 0;
    while (pos < field.size() && (field[pos] == ' ' || (field[pos] >= '\t' && field[pos] <= '\r'))) ++pos;
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
        negative = field[pos] == '-';
        ++pos;
    }
    // Four digits at most give 9999, so the sum cannot overflow. For "09" the value goes 0, then
    // 9; for "1x" it stops at 1.
    int32_t value = 0;
    while (pos < field.size() && field[pos] >= '0' && field[pos] <= '9') {
        value = value * 10 + (field[pos++] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

// The output is cleared before the command, so the caller sees 0 after a failed read or an
// out-of-range reply. A null pointer fails before anything is sent.
int32_t GetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t* index) {
    if (!index) {
        return VRDX4_ERR_FAIL;
    }
    *index = 0;
    std::array<uint8_t, kIndexSize> reply{};
    const int32_t result = ReadCommand(device, kPageColourData, kCodeFactoryDataIndex, reply);
    if (result != VRDX4_OK) {
        return result;
    }
    // Only the low byte is examined; the second reply byte is ignored. A value such as 3 becomes
    // an error and is not stored.
    if (reply[0] > kLargestFactoryDataIndex) {
        return VRDX4_ERR_FAIL;
    }
    *index = reply[0];
    return VRDX4_OK;
}

// The index is signed, so both ends are checked. This check keeps the narrowing to one byte below
// lossless.
int32_t SetColorSensorFactoryDataIndex(CVRDX4Control* device, int32_t index) {
    if (index < 0 || index > kLargestFactoryDataIndex) {
        return VRDX4_ERR_PARAM;
    }
    // One payload word, low byte first: index 2 is sent as 2, 0.
    const std::array<uint8_t, kIndexSize> payload{static_cast<uint8_t>(index), 0};
    return WriteCommand(device, kPageColourData, kCodeFactoryDataIndex, payload);
}

// On success the low byte is returned without a range check, so callers may receive a value above
// the limit that SetCorrectionDataIndex enforces. On failure the output stays 0.
int32_t GetCorrectionDataIndex(CVRDX4Control* device, DataSet set, uint16_t* index) {
    if (!index) {
        return VRDX4_ERR_FAIL;
    }
    *index = 0;
    std::array<uint8_t, kIndexSize> reply{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kCorrectionDataIndexCodes, set), reply);
    if (result == VRDX4_OK) {
        *index = reply[0];
    }
    return result;
}

// An index that is too large gives VRDX4_ERR_FAIL here, whereas the factory data index setter
// gives VRDX4_ERR_PARAM. No refusal check is made, even for the factory set.
int32_t SetCorrectionDataIndex(CVRDX4Control* device, DataSet set, uint16_t index) {
    if (index > kLargestCorrectionDataIndex) {
        return VRDX4_ERR_FAIL;
    }
    const std::array<uint8_t, kIndexSize> payload{static_cast<uint8_t>(index), 0};
    return WriteCommand(device, kPageColourData, CodeFor(kCorrectionDataIndexCodes, set), payload);
}

// The caller must provide 17 bytes: 16 for the field and one for the terminator. The buffer is
// left untouched when the read fails.
int32_t GetDataDesc(CVRDX4Control* device, DataSet set, char* description) {
    if (!description) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kDescriptionSize> reply{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kDataDescCodes, set), reply);
    if (result != VRDX4_OK) {
        return result;
    }
    // All 16 bytes are copied, zeros included, so a shorter text ends at its own first zero and
    // the added terminator matters only for a full field. Trailing spaces are kept.
    for (size_t i = 0; i < kDescriptionSize; ++i) description[i] = static_cast<char>(reply[i]);
    description[kDescriptionSize] = '\0';
    return VRDX4_OK;
}

// A text that ends within the field is sent zero-filled; the caller's bytes after its terminator
// are never read. A field without a terminator is sent as it stands.
int32_t SetDataDesc(CVRDX4Control* device, DataSet set, const char* description) {
    // The refusal comes before the null check, so a refused set reports VRDX4_ERR_NOT_AVAILABLE
    // even for a null description.
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    if (!description) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kDescriptionSize> payload{};
    // The size test must come first: for a text of 16 or more characters it ends the loop before
    // description[16] is read. Longer texts are cut to 16 without an error.
    for (size_t i = 0; i < kDescriptionSize && description[i] != '\0'; ++i) {
        payload[i] = static_cast<uint8_t>(description[i]);
    }
    return WriteCommand(device, kPageColourData, CodeFor(kDataDescCodes, set), payload);
}

// Each output is optional, and none is written when the read fails. The parsed numbers are not
// range-checked, and a field without digits gives 0.
int32_t GetDataCorrectDay(CVRDX4Control* device, DataSet set, int32_t* year, int32_t* month, int32_t* day) {
    std::array<uint8_t, kCorrectDaySize> reply{};
    const int32_t result = ReadCommand(device, kPageColourData, CodeFor(kCorrectDayCodes, set), reply);
    if (result != VRDX4_OK) {
        return result;
    }
    const std::span<const uint8_t> text(reply);
    // With the reply "20240305" the three fields are "2024", "03" and "05", giving 2024, 3 and 5.
    if (year) *year = ParseIntegerField(text.subspan(0, 4));
    if (month) *month = ParseIntegerField(text.subspan(4, 2));
    if (day) *day = ParseIntegerField(text.subspan(6, 2));
    return VRDX4_OK;
}

// As for the description, refusal is decided before the values are checked.
int32_t SetDataCorrectDay(CVRDX4Control* device, DataSet set, int32_t year, int32_t month, int32_t day) {
    if (WriteRefusedFor(device, set)) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    // The unsigned cast lets one comparison cover both ends: -1 becomes 4294967295 and fails the
    // upper limit.
    if (static_cast<uint32_t>(year) > kLargestYear || static_cast<uint32_t>(month) > kLargestMonth ||
        static_cast<uint32_t>(day) > kLargestDay) {
        return VRDX4_ERR_PARAM;
    }
    // The extra byte is for the terminator snprintf writes; it is not sent. The limits above
    // guarantee exactly eight characters, so nothing is cut off: year 987, month 3, day 5 gives "
    // 9870305".
    std::array<char, kCorrectDaySize + 1> text{};
    std::snprintf(text.data(), text.size(), "%4d%02d%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    std::array<uint8_t, kCorrectDaySize> payload{};
    for (size_t i = 0; i < kCorrectDaySize; ++i) payload[i] = static_cast<uint8_t>(text[i]);
    return WriteCommand(device, kPageColourData, CodeFor(kCorrectDayCodes, set), payload);
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataIndex(int32_t handle, int32_t* index) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetColorSensorFactoryDataIndex(device, index); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataIndex(int32_t handle, int32_t index) {
    return vrdx4::OnDevice(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetColorSensorFactoryDataIndex(device, index); });
}

// From here on each export fixes the set, first Factory and then User, and otherwise shares the
// same implementation.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrectionDataIndex(int32_t handle, uint16_t* index) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionDataIndex(device, vrdx4::DataSet::Factory, index);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrectionDataIndex(int32_t handle, uint16_t index) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionDataIndex(device, vrdx4::DataSet::Factory, index);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataDesc(int32_t handle, char* description) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDataDesc(device, vrdx4::DataSet::Factory, description);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataDesc(int32_t handle, const char* description) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDataDesc(device, vrdx4::DataSet::Factory, description);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t* year, int32_t* month,
                                                                        int32_t* day) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDataCorrectDay(device, vrdx4::DataSet::Factory, year, month, day);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t year, int32_t month,
                                                                        int32_t day) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDataCorrectDay(device, vrdx4::DataSet::Factory, year, month, day);
    });
}

// The user exports take the same arguments and buffer sizes as their factory counterparts; only
// the set, and through it the command code, differs.
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t* index) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetCorrectionDataIndex(device, vrdx4::DataSet::User, index);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t index) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetCorrectionDataIndex(device, vrdx4::DataSet::User, index);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataDesc(int32_t handle, char* description) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDataDesc(device, vrdx4::DataSet::User, description);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataDesc(int32_t handle, const char* description) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDataDesc(device, vrdx4::DataSet::User, description);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataCorrectDay(int32_t handle, int32_t* year, int32_t* month,
                                                                     int32_t* day) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::GetDataCorrectDay(device, vrdx4::DataSet::User, year, month, day);
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataCorrectDay(int32_t handle, int32_t year, int32_t month,
                                                                     int32_t day) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) {
        return vrdx4::SetDataCorrectDay(device, vrdx4::DataSet::User, year, month, day);
    });
}
}
