#include <array>

#include "VRDX4.h"
#include "api/call_frame.h"
#include "transport/gateway.h"

namespace vrdx4 {
namespace {

// Three little-endian words: last command code, 0 when completed, 0 when it succeeded.
constexpr size_t kLastCommandResultSize = 6;

int32_t GetResultLastCommand(DeviceHandle handle, uint16_t* lastCommand, int32_t* completed, int32_t* succeeded) {
    if (lastCommand) *lastCommand = 0;
    if (completed) *completed = 0;
    if (succeeded) *succeeded = 0;
    if (GetCommunicationPath(handle) == kCommSerial) {
        return VRDX4_ERR_NOT_AVAILABLE;
    }
    std::array<uint8_t, kLastCommandResultSize> status{};
    const int32_t result = ReadCommand(handle, kPageUnit, kCodeLastCommand, status);
    if (result == 0) {
        if (lastCommand) *lastCommand = status[0];
        if (completed) *completed = status[2] == 0 ? 1 : 0;
        if (succeeded) *succeeded = status[4] == 0 ? 1 : 0;
    }
    return result;
}

}  // namespace
}  // namespace vrdx4

extern "C" VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t* lastCommand,
                                                                    int32_t* completed, int32_t* succeeded) {
    return vrdx4::NoThrow([&] { return vrdx4::GetResultLastCommand(handle, lastCommand, completed, succeeded); });
}
