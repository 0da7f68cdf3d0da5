/* Presents a simulated sensor unit to the library and prints what the library reads from it. */
#include <stdio.h>
#include <stdlib.h>

#include "VRDX4.h"

int main(void) {
    int32_t version = VRDX4_LibVersion();
    printf("libVRDX4 %d.%d.%d.%d\n", (version >> 24) & 0xFF, (version >> 16) & 0xFF, (version >> 8) & 0xFF,
           version & 0xFF);
    printf("communication path of handle 0: %d\n", VRDX4_GetCommunicationPath(0));
    return 0;
}
