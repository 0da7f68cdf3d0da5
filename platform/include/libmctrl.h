/* C interface of the monitor-control library: devices on a monitor's control channel, addressed
 * by handle, exchanging feature arrays named by a page and a code. */
#ifndef LIBMCTRL_H
#define LIBMCTRL_H

#include <stdint.h>

#include "platform_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LIBMCTRL_BUILD
#undef PLATFORM_EXPORT
#define PLATFORM_EXPORT
#endif

PLATFORM_EXPORT int32_t PLATFORM_CALL DvReleaseEx(int32_t selector);
/* Number of devices listed under the selector. */
PLATFORM_EXPORT int32_t PLATFORM_CALL DvFindEx(int32_t selector);
PLATFORM_EXPORT int32_t PLATFORM_CALL DvRetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle);
PLATFORM_EXPORT int32_t PLATFORM_CALL DvGetNumDevices(int32_t* count);
PLATFORM_EXPORT int32_t PLATFORM_CALL DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code,
                                                        uint8_t* buffer, int32_t* length);
PLATFORM_EXPORT int32_t PLATFORM_CALL DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code,
                                                        uint8_t* buffer, int32_t* length);

#ifdef __cplusplus
}
#endif

#endif
