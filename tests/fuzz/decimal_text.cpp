// Decimal number text as the unit sends it: any bytes, read as the C library reads a number.
#include <cstdint>
#include <span>
#include <vector>

#include "commands/codecs.h"
#include "fuzz_check.h"
#include "reference.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> field(data, size);
    FUZZ_CHECK(SameNumber(ParseNumberField(field), ReferenceDecimal(field)));

    // A field anywhere in a record, the record's end included: only its own 11 characters count.
    if (size > 0) {
        const size_t offset = data[0] % (size + 2);
        const double value = ParseDecimalText(field, offset);
        FUZZ_CHECK(offset < size ? SameNumber(value, ReferenceDecimal(field.subspan(offset))) : value == 0.0);
    }
    return 0;
}
