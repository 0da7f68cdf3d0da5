#pragma once

#include <cstdint>

namespace vrdx4 {

// What VRDX4_Find searches.
enum SearchType : int32_t { kSearchAll = 0, kSearchMonitor = 1, kSearchSerial = 2 };

// Rebuilds the found table: gives back the PINs held for the old units, searches the monitor
// channel and/or serial ports 0 to 4, reads each new unit's sensor mode into its cache. Returns the
// number of units found; 0 without any change when some device stayed busy.
int32_t FindUnits(int32_t searchType);

}  // namespace vrdx4
