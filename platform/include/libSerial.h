/* C interface of the serial-port library. On Windows it is bound by ordinal (given after each
 * function); elsewhere by name. */
#ifndef LIBSERIAL_H
#define LIBSERIAL_H

#include <stdint.h>

#include "platform_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LIBSERIAL_BUILD
#undef PLATFORM_EXPORT
#define PLATFORM_EXPORT
#endif

/* words[0] baud rate, words[1] data bits; the other words are unused by the stand-in. */
typedef struct SerialPortSettings {
    int32_t words[9];
} SerialPortSettings;

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialConfigure(int32_t port, SerialPortSettings settings); /* @2 */
/* 1 and a handle for a port that was opened; 0 (handle unchanged) otherwise. */
PLATFORM_EXPORT int32_t PLATFORM_CALL SerialOpen(int32_t port, int32_t* portHandle); /* @3 */
PLATFORM_EXPORT int32_t PLATFORM_CALL SerialClose(int32_t portHandle);               /* @4 */
/* Discards stale input, sends, then waits until receiveCount bytes arrived or the time-out ran out.
 * Returns the bytes received, or a negative value when the port failed. Bytes that did not arrive
 * are left as the caller set them. */
PLATFORM_EXPORT int32_t PLATFORM_CALL SerialTransfer(int32_t portHandle, int32_t sendCount, const uint8_t* send,
                                                     int32_t receiveCount, int32_t timeoutMs,
                                                     uint8_t* receive); /* @5 */

#ifdef __cplusplus
}
#endif

#endif
