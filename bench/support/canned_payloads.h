#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vrdx4::bench {

// Fixed read payloads per command address for the canned channels. Filled before the benchmarks
// run and only read while they run, so that any number of threads can be answered at once.
class CannedPayloads {
public:
    void Set(uint16_t page, uint8_t code, std::vector<uint8_t> payload);
    // Empty when none was set: the reply is then all zeros.
    std::span<const uint8_t> For(uint16_t page, uint8_t code) const;

private:
    struct Entry {
        uint16_t page;
        uint8_t code;
        std::vector<uint8_t> payload;
    };
    std::vector<Entry> entries_;
};

// The payloads of a sensor unit for the commands the benchmarks run: its model name, sensor mode 1,
// a correction values record of real decimal texts; every other read (the last-command status
// among them) is zeros, which reads as completed and successful.
CannedPayloads UnitPayloads();

}  // namespace vrdx4::bench
