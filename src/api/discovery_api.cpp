#include "VRDX4.h"
#include "registry/call_frame.h"
#include "registry/discovery.h"

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4_Find(int32_t searchType) {
    // A count, not a result code: nothing found is the answer to any failure.
    const int32_t found = vrdx4::NoThrow([&] { return vrdx4::FindUnits(searchType); });
    return found < 0 ? 0 : found;
}
