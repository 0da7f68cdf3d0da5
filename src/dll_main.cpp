// Windows entry point of libVRDX4.dll. FreeLibrary runs the unload steps (PINs given back, devices
// destroyed, the monitor list released). They call only the two platform DLLs, which stay loaded
// until this one has detached, start no thread and load no library, so they are safe under the
// loader lock. At process exit the other threads are gone and may have died holding a lock or in
// the middle of an exchange: the PINs are given back with short waits, without taking any lock
// that may be held, and nothing is freed.
#include <windows.h>

#include "registry/device_registry.h"
#include "registry/device_release.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        try {
            if (reserved != nullptr) {
                vrdx4::GiveBackControlAtProcessExit();
            } else {
                vrdx4::Registry().Close();
                vrdx4::UnloadDevices();
                vrdx4::Registry().FreeTables();
            }
        } catch (...) {
            // Nothing may leave DllMain; what was not given back stays with the unit.
        }
    }
    return TRUE;
}
