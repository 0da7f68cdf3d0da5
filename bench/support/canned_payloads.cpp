/*
 * Keeps one payload per page and code in a list searched from the front, and fills such a list
 * with the answers of one unit.
 */
#include "canned_payloads.h"

#include <algorithm>
#include <cstring>

#include "commands/command_table.h"
#include "commands/correction_records.h"
#include "registry/model_name.h"
#include "sample_values.h"

namespace vrdx4::bench {

// The old entry goes first, because For returns the first match and would keep finding it. Spans
// handed out earlier may dangle after this call.
void CannedPayloads::Set(uint16_t page, uint8_t code, std::vector<uint8_t> payload) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.page == page && entry.code == code; });
    entries_.push_back({page, code, std::move(payload)});
}

// The span points into the stored entry and owns nothing.
std::span<const uint8_t> CannedPayloads::For(uint16_t page, uint8_t code) const {
    for (const Entry& entry : entries_) {
        if (entry.page == page && entry.code == code) return entry.payload;
    }
    return {};
}

CannedPayloads UnitPayloads() {
    CannedPayloads payloads;
    // Spaces fill the field behind the name, which is copied without its terminating zero and must
    // fit the field.
    std::vector<uint8_t> name(kModelNameFieldSize, ' ');
    const char* unitName = "Vardo Orbit Probe Mk-II";
    std::copy_n(unitName, std::strlen(unitName), name.begin());
    payloads.Set(kPageUnit, kCodeModelName, std::move(name));
    payloads.Set(kPageUnitMode, kCodeUnitSensorMode, {0x01, 0x00});
    const auto record = BuildCorrectionRecord(SampleCorrectionValues());
    payloads.Set(kPageColourData, kCorrectionValuesCodes.user, std::vector<uint8_t>(record->begin(), record->end()));
    return payloads;
}

}  // namespace vrdx4::bench
