/*
 * Registers monitor device handles and answers questions about them. Calls run through NoThrow, so
 * a C caller gets a number and not an exception. Validity tests reduce the outcome to 1 or 0
 * through Answer, the index lookup reduces failures to -1, and registration returns its result as
 * it is.
 */
#include "VRDX4.h"
#include "registry/call_frame.h"
#include "registry/registration.h"

namespace {

// A yes-or-no answer: anything but a plain yes, a failure included, is no.
template <class Test>
int32_t Answer(Test test) noexcept {
    return vrdx4::NoThrow([&] { return test() ? 1 : 0; }) == 1 ? 1 : 0;
}

}  // namespace

// None of these claims a busy flag.
extern "C" {

VRDX4_API int32_t VRDX4_CALL VRDX4_GetHandleIndex(int32_t monitorDeviceHandle) {
    const int32_t handle = vrdx4::NoThrow([&] { return vrdx4::GetHandleIndex(monitorDeviceHandle); });
    // Failure codes of different values all become -1, so a caller can tell that there is no index
    // but not why.
    return handle < 0 ? -1 : handle;
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ValidHandle(int32_t monitorDeviceHandle) {
    return Answer([&] {
        // Both tests run before they are combined, so the second is made even when the first says
        // yes.
        const bool unit = vrdx4::IsValidSensorUnitHandle(monitorDeviceHandle);
        const bool tq580 = vrdx4::IsValidTq580Handle(monitorDeviceHandle);
        return unit || tq580;
    });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ValidVRDX4Handle(int32_t monitorDeviceHandle) {
    return Answer([&] { return vrdx4::IsValidSensorUnitHandle(monitorDeviceHandle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_ValidTQ580Handle(int32_t monitorDeviceHandle) {
    return Answer([&] { return vrdx4::IsValidTq580Handle(monitorDeviceHandle); });
}

VRDX4_API int32_t VRDX4_CALL VRDX4_RegisterHandle(int32_t monitorDeviceHandle) {
    return vrdx4::NoThrow([&] { return vrdx4::RegisterHandle(monitorDeviceHandle); });
}
}
