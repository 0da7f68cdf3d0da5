/*
 * Serial number, model name and firmware version commands run inside WithBusyFlag, which hands
 * them the device their handle stands for. A serial and model call goes through BothParts, serial
 * before model, and a null buffer is how a caller leaves one part out.
 */
#include "VRDX4.h"
#include "commands/identity.h"
#include "registry/call_frame.h"

namespace {

// Runs both parts whose buffers are given; the first part's failure wins.
template <class First, class Second>
int32_t BothParts(bool runFirst, First first, bool runSecond, Second second) {
    // A part left out counts as VRDX4_OK, so a call with both buffers null succeeds without
    // running either command.
    const int32_t firstResult = runFirst ? first() : VRDX4_OK;
    // The second part runs even after the first failed, so a failing call may still have read or
    // written the model name.
    const int32_t secondResult = runSecond ? second() : VRDX4_OK;
    return firstResult != VRDX4_OK ? firstResult : secondResult;
}

}  // namespace

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetSerialModel(int32_t handle, char* serialNumber, char* modelName) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return BothParts(
            serialNumber != nullptr, [&] { return vrdx4::GetSerialNumber(device, serialNumber); }, modelName != nullptr,
            [&] { return vrdx4::GetModelName(device, modelName); });
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_SetSerialModel(int32_t handle, const char* serialNumber, const char* modelName) {
    return vrdx4::WithBusyFlag(handle, [&](vrdx4::CVRDX4Control* device) {
        return BothParts(
            serialNumber != nullptr, [&] { return vrdx4::SetSerialNumber(device, serialNumber); }, modelName != nullptr,
            [&] { return vrdx4::SetModelName(device, modelName); });
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_GetFirmVersion(int32_t handle, int32_t* first, int32_t* second) {
    return vrdx4::WithBusyFlag(
        handle, [&](vrdx4::CVRDX4Control* device) { return vrdx4::GetFirmVersion(device, first, second); });
}
}
