/*
 * Holds rules the commands share: refusing by cached sensor mode, merging several results into
 * one, and choosing a start command's payload by communication path.
 */
#include "commands/command_rules.h"

#include <algorithm>
#include <array>
#include <span>

#include "VRDX4.h"

namespace vrdx4 {

bool RefusedInSensorMode(const CVRDX4Control* device, int32_t refusedMode) {
    return device && device->sensorMode.load() == refusedMode;
}

bool WriteRefusedFor(const CVRDX4Control* device, DataSet set) {
    return set == DataSet::Factory && RefusedInSensorMode(device, 0);
}

int32_t CombineResults(std::initializer_list<int32_t> results) {
    bool allOk = true;
    // An earlier failure does not end the loop, as a later VRDX4_ERR_NOT_AVAILABLE outranks it. An
    // empty list gives VRDX4_OK.
    for (const int32_t result : results) {
        if (result == VRDX4_ERR_NOT_AVAILABLE) {
            return VRDX4_ERR_NOT_AVAILABLE;
        }
        allOk = allOk && result == VRDX4_OK;
    }
    return allOk ? VRDX4_OK : VRDX4_ERR_FAIL;
}

int32_t WriteStart(CVRDX4Control* device, uint16_t page, uint8_t code, size_t monitorZeroBytes) {
    constexpr std::array<uint8_t, 4> kZeros{};
    switch (GetCommunicationPath(device)) {
        case kCommMonitor:
            // The size is capped at the four zeros available, since first() must not go past them.
            return WriteCommand(device, page, code, std::span(kZeros).first(std::min(monitorZeroBytes, kZeros.size())));
        case kCommSerial: return WriteCommand(device, page, code, {});
        default: return VRDX4_ERR_FAIL;
    }
}

}  // namespace vrdx4
