/* Registers the first device of the monitor channel and prints what the library reads from it.
 * Run it with the stand-in monitor library presenting a simulated unit: LIBMCTRL_SIMULATE=unit. */
#include <stdio.h>
#include <string.h>

#include "VRDX4.h"

/* The stand-in monitor library numbers its devices from this handle. */
#define FIRST_MONITOR_DEVICE 0x100

/* Turns a result code into a truth value, 1 for success and 0 for failure, so a caller can put a
   call straight into an if and a failed read skips only its own printout. */
static int check(const char *what, int32_t result) {
    if (result != VRDX4_OK) {
        printf("%s failed: 0x%08X\n", what, (unsigned)result);
        return 0;
    }
    return 1;
}

int main(void) {
    int32_t version = VRDX4_LibVersion();
    /* Each byte is one component, highest first: 0x01000009 prints as 1.0.0.9. The mask also drops
       any sign bits that the right shift copies in. */
    printf("libVRDX4 %d.%d.%d.%d\n", (version >> 24) & 0xFF, (version >> 16) & 0xFF, (version >> 8) & 0xFF,
           version & 0xFF);

    int32_t registered = VRDX4_RegisterHandle(FIRST_MONITOR_DEVICE);
    /* An already registered device is as good as a new one here, since the lookup below finds its
       handle either way. */
    if (registered != VRDX4_OK && registered != VRDX4_ERR_ALREADY) {
        printf("no device to register (result 0x%08X); is LIBMCTRL_SIMULATE=unit set?\n", (unsigned)registered);
        return 1;
    }
    /* Registration returns only a status, so the handle, 1000 or higher, has to be looked up
       separately. */
    int32_t handle = VRDX4_GetHandleIndex(FIRST_MONITOR_DEVICE);
    printf("registered monitor device 0x%X as handle %d (%s, communication path %d)\n", FIRST_MONITOR_DEVICE, handle,
           VRDX4_ValidTQ580Handle(FIRST_MONITOR_DEVICE) ? "TQ580 device" : "sensor unit",
           VRDX4_GetCommunicationPath(handle));

    /* Room for 8 characters and a NUL; the name below takes 32 and a NUL. */
    char serialNumber[9] = {0};
    char modelName[33] = {0};
    if (check("reading the identity", VRDX4_GetSerialModel(handle, serialNumber, modelName))) {
        printf("model \"%s\", serial number \"%.8s\"\n", modelName, serialNumber);
    }
    int32_t firstVersion = 0, secondVersion = 0;
    if (check("reading the firmware version", VRDX4_GetFirmVersion(handle, &firstVersion, &secondVersion))) {
        printf("firmware version %d.%d\n", firstVersion, secondVersion);
    }
    int32_t mode = 0;
    if (check("reading the sensor mode", VRDX4_GetSensorMode(handle, &mode))) {
        printf("sensor mode %d\n", mode);
    }

    int32_t pin = 0;
    /* Control is given back only inside this branch, after a PIN was issued. */
    if (check("taking control", VRDX4_GetControl(handle, &pin))) {
        printf("control taken, PIN 0x%04X\n", (unsigned)pin);
        check("returning control", VRDX4_ReleaseControl(handle));
        printf("control returned\n");
    }
    /* Failed reads do not change the exit code; only a failed registration ends with 1. */
    return 0;
}
