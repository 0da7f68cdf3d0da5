/*
 * Reads and writes the model name, serial number and firmware version over one of two paths,
 * chosen on each call by OnSensorUnitPath. On the sensor unit path each item has its own command
 * on the unit page. On the other path name and serial number share one 24-byte record reached by
 * raw transfers, so changing either means reading the record, replacing one field and writing it
 * all back.
 */
#include "commands/identity.h"

#include <algorithm>
#include <array>
#include <span>

#include "VRDX4.h"
#include "commands/codecs.h"
#include "commands/command_table.h"
#include "commands/text.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Also the size of the work buffers below, which is enough for the 24-byte TQ580 record as well.
constexpr size_t kModelNameSize = 32;
constexpr size_t kSerialNumberSize = 8;
constexpr size_t kFirmwareSize = 4;

// The TQ580 identity record: the serial number field, then the model name field, both
// space-padded text.
struct RecordField {
    size_t offset;
    size_t size;
};
constexpr size_t kTq580RecordSize = 24;
// The serial number takes bytes 0 to 7 and the name bytes 8 to 23, which together fill the record.
constexpr RecordField kTq580Serial{0, 8};
constexpr RecordField kTq580Name{8, 16};
// At most 15 characters of the 16-byte name field reach the caller.
constexpr size_t kTq580NameCopied = 15;

using Tq580Record = std::array<uint8_t, kTq580RecordSize>;

// Only a result of exactly 1 selects the sensor unit path; anything else takes the TQ580 path.
bool OnSensorUnitPath(CVRDX4Control* device) { return IsSensorUnit(device) == 1; }

// The span must hold at least 24 bytes. It may be larger, as in GetModelName, and only its first
// 24 bytes are read into.
int32_t ReadTq580Record(CVRDX4Control* device, std::span<uint8_t> record) {
    return RawRead(device, kPageTq580Identity, kCodeTq580Identity, record.first(kTq580RecordSize));
}

// The first characters of the text that fit the field, then spaces.
void PutPaddedText(std::span<uint8_t> field, const char* text) {
    // The length is bounded by the field, so a longer text is cut and a full field has no
    // terminator.
    const size_t length = BoundedTextLength(text, field.size());
    std::fill(field.begin(), field.end(), static_cast<uint8_t>(' '));
    std::copy_n(text, length, field.begin());
}

// A field kept as read: from its first NUL onward it becomes spaces.
void PadFromFirstNul(std::span<uint8_t> field) {
    // Bytes after the NUL are overwritten too: "AB", NUL, "X" becomes "AB" and two spaces. Without
    // a NUL the search returns the end and nothing changes.
    std::fill(std::find(field.begin(), field.end(), uint8_t{0}), field.end(), static_cast<uint8_t>(' '));
}

// Rebuilds the record around the new text: the changed field gets the text, space-padded; the
// kept field stays as read, with spaces from its first NUL onward.
int32_t WriteTq580Field(CVRDX4Control* device, RecordField changed, RecordField kept, const char* text) {
    Tq580Record record{};
    // The read must succeed before anything is written; otherwise the zeroed buffer would replace
    // the field that is meant to be kept.
    const int32_t result = ReadTq580Record(device, record);
    if (result != 0) {
        return result;
    }
    const std::span<uint8_t> whole(record);
    PutPaddedText(whole.subspan(changed.offset, changed.size), text);
    PadFromFirstNul(whole.subspan(kept.offset, kept.size));
    return RawWrite(device, kPageTq580Identity, kCodeTq580Identity, record);
}

// size may not exceed kModelNameSize, the capacity of the payload. Unlike the TQ580 fields, the
// rest of a short text is sent as zeros, not spaces.
int32_t WriteUnitText(CVRDX4Control* device, uint8_t code, size_t size, const char* text) {
    std::array<uint8_t, kModelNameSize> payload{};
    std::copy_n(text, BoundedTextLength(text, size), payload.begin());
    return WriteWithCompletion(device, kPageUnit, code, std::span(payload).first(size));
}

}  // namespace
}  // namespace vrdx4

namespace vrdx4 {

// The caller needs 33 bytes on the sensor unit path and 16 on the other. The buffer is written and
// terminated even when the read fails, but trailing spaces are trimmed only on success.
int32_t GetModelName(CVRDX4Control* device, char* name) {
    if (!name) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kModelNameSize> work{};
    int32_t result = 0;
    size_t copied = 0;
    if (OnSensorUnitPath(device)) {
        result = ReadCommand(device, kPageUnit, kCodeModelName, work);
        std::copy_n(work.begin(), kModelNameSize, name);
        copied = kModelNameSize;
    } else {
        result = ReadTq580Record(device, work);
        std::copy_n(work.begin() + kTq580Name.offset, kTq580NameCopied, name);
        copied = kTq580NameCopied;
    }
    name[copied] = '\0';
    if (result == 0) {
        // The span includes the terminator just written, hence copied + 1.
        TrimTrailingSpaces(std::span(name, copied + 1));
    }
    return result;
}

// The name is cut to 32 characters on the sensor unit path and to 16 on the other. In the latter
// case GetModelName returns only the first 15 of them.
int32_t SetModelName(CVRDX4Control* device, const char* name) {
    if (!name) {
        return VRDX4_ERR_FAIL;
    }
    if (OnSensorUnitPath(device)) {
        return WriteUnitText(device, kCodeModelName, kModelNameSize, name);
    }
    return WriteTq580Field(device, kTq580Name, kTq580Serial, name);
}

// Needs room for nine bytes, and is left untouched on failure. Trailing spaces are not trimmed,
// unlike in GetModelName.
int32_t GetSerialNumber(CVRDX4Control* device, char* serial) {
    if (!serial) {
        return VRDX4_ERR_FAIL;
    }
    std::array<uint8_t, kModelNameSize> work{};
    const int32_t result = OnSensorUnitPath(device) ? ReadCommand(device, kPageUnit, kCodeSerialNumber,
                                                                  std::span(work).first(kSerialNumberSize))
                                                    : ReadTq580Record(device, work);
    if (result == 0) {
        // One copy serves both paths because the serial number is also at the start of the TQ580
        // record.
        std::copy_n(work.begin(), kSerialNumberSize, serial);
        serial[kSerialNumberSize] = '\0';
    }
    return result;
}

int32_t SetSerialNumber(CVRDX4Control* device, const char* serial) {
    if (!serial) {
        return VRDX4_ERR_FAIL;
    }
    if (OnSensorUnitPath(device)) {
        return WriteUnitText(device, kCodeSerialNumber, kSerialNumberSize, serial);
    }
    return WriteTq580Field(device, kTq580Serial, kTq580Name, serial);
}

// The four-byte reply holds two words, at offsets 0 and 2. Either output may be null, and neither
// is written on failure.
int32_t GetFirmVersion(CVRDX4Control* device, int32_t* first, int32_t* second) {
    std::array<uint8_t, kFirmwareSize> payload{};
    const int32_t result = OnSensorUnitPath(device) ? ReadCommand(device, kPageUnit, kCodeFirmware, payload)
                                                    : RawRead(device, kPageTq580Identity, kCodeTq580Firmware, payload);
    if (result == 0) {
        if (first) *first = GetWord(payload, 0);
        if (second) *second = GetWord(payload, 2);
    }
    return result;
}

}  // namespace vrdx4

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetModelName(int32_t handle, char* name) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetModelName(device, name); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetModelName(int32_t handle, const char* name) {
    return vrdx4::OnDevice(handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetModelName(device, name); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSerialNumber(int32_t handle, char* serial) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetSerialNumber(device, serial); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSerialNumber(int32_t handle, const char* serial) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::SetSerialNumber(device, serial); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFirmVersion(int32_t handle, int32_t* first, int32_t* second) {
    return vrdx4::OnDevice(handle,
                           [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFirmVersion(device, first, second); });
}
}
