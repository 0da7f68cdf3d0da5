// Windows entry point of libVRDX4.dll. The C runtime builds the device registry before
// DLL_PROCESS_ATTACH reaches this function and destroys it after DLL_PROCESS_DETACH has returned
// here; its destructor runs the unload steps (PINs given back, devices destroyed, the monitor
// list released). Those steps call only the two platform DLLs, which stay loaded until this one
// has detached, start no thread and load no library, so they are safe under the loader lock.
#include <windows.h>

#include "registry/device_registry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
        // Process exit: the other threads are gone and may have died holding a lock.
        vrdx4::Registry().AbandonAtProcessExit();
    }
    return TRUE;
}
