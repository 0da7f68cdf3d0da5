/*
 * Returns the library version, a build-time constant that needs no handle, and the communication
 * path of a device, looked up through OnDevice without WithBusyFlag.
 */
#include "VRDX4.h"
#include "registry/call_frame.h"
#include "transport/gateway.h"
#include "version.h"

namespace {
constexpr int32_t kLibraryVersion = VRDX4_LIBRARY_VERSION;
}

extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_LibVersion(void) { return kLibraryVersion; }

VRDX4_API int32_t VRDX4_CALL VRDX4_GetCommunicationPath(int32_t handle) {
    return vrdx4::OnDevice(handle, [](vrdx4::CVRDX4Control* device) { return vrdx4::GetCommunicationPath(device); });
}
}
