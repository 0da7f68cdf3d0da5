// Runs exchanges on serial port 0 through libSerial.dll and prints what each returned, for a
// test on the Linux side that plays the unit on a pseudo-terminal behind a Wine COM port.
// Arguments: one "timeoutMs:receiveCount" per exchange, exchange i sending the bytes 01 02 03 0i,
// or "wait:ms" for a pause between exchanges.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "libSerial.h"

int main(int argc, char** argv) {
    SerialPortSettings settings{{19200, 8, 0, 0, 0, 0, 0, 0, 10000}};
    SerialConfigure(0, settings);
    int32_t handle = -1;
    if (SerialOpen(0, &handle) != 1) {
        std::printf("open failed\n");
        return 2;
    }
    int exchange = 0;
    for (int argument = 1; argument < argc; ++argument) {
        const std::string text = argv[argument];
        if (text.rfind("wait:", 0) == 0) {
            Sleep(static_cast<DWORD>(std::atoi(text.c_str() + 5)));
            continue;
        }
        ++exchange;
        const int32_t timeoutMs = std::atoi(text.c_str());
        const int32_t receiveCount = std::atoi(text.substr(text.find(':') + 1).c_str());
        const uint8_t request[4] = {1, 2, 3, static_cast<uint8_t>(exchange)};
        std::vector<uint8_t> reply(static_cast<size_t>(receiveCount), 0);
        const int32_t result = SerialTransfer(handle, 4, request, receiveCount, timeoutMs, reply.data());
        std::printf("%d:", result);
        for (uint8_t byte : reply) std::printf(" %02X", byte);
        std::printf("\n");
        std::fflush(stdout);
    }
    SerialClose(handle);
    return 0;
}
