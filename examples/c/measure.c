/* Finds the first unit, takes control, measures XYZ, reads the chosen data set's description and
 * correction day, and gives control back. With no unit at hand, run it against the simulator:
 *   LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 ./measure */
#include <stdio.h>

#include "VRDX4.h"

static int failed(const char *what, int32_t result) {
    if (result == VRDX4_OK) return 0;
    fprintf(stderr, "%s failed: 0x%08X\n", what, (unsigned)result);
    return 1;
}

int main(void) {
    /* 0: the monitor channel first, then the serial ports. Handles count from 0. */
    if (VRDX4_Find(0) < 1) {
        fprintf(stderr, "no unit found\n");
        return 1;
    }
    const int32_t unit = 0;

    char serialNumber[9] = {0};
    char modelName[33] = {0};
    if (failed("reading the identity", VRDX4_GetSerialModel(unit, serialNumber, modelName))) return 1;
    printf("%s, serial number %s\n", modelName, serialNumber);

    int32_t pin = 0;
    if (failed("taking control", VRDX4_GetControl(unit, &pin))) return 1;

    int status = 0;
    double x = 0, y = 0, z = 0;
    if (!failed("measuring XYZ", VRDX4_MeasureXYZ(unit, &x, &y, &z))) {
        printf("X %.3f  Y %.3f  Z %.3f cd/m2\n", x, y, z);
    } else {
        status = 1;
    }

    char description[17] = {0};
    int32_t year = 0, month = 0, day = 0;
    if (!failed("reading the data set", VRDX4_GetColorSensorDateDesc(unit, description, &year, &month, &day))) {
        printf("data set \"%s\", corrected on %04d-%02d-%02d\n", description, year, month, day);
    } else {
        status = 1;
    }

    if (failed("giving control back", VRDX4_ReleaseControl(unit))) return 1;
    printf("control given back\n");
    return status;
}
