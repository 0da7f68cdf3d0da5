// A small host application for the process-exit tests: it runs the steps named on its command
// line against libVRDX4, the way an application would, and then ends the way the last step says.
//
//   find:TYPE  register:MONITOR_HANDLE  control:HANDLE  identity:HANDLE  firmware:HANDLE
//   mode:HANDLE:MODE (set the sensor mode)
//   correction-reads:HANDLE  reads the factory correction values (a 656-byte serial reply) for
//                  as long as the process lives
//   idle-thread    a thread that uses the library, then waits for ever
//   busy-threads   two threads calling into handles 1000 and 0, one searching, for as long as
//                  the process lives
//   sleep:MS
//   unload         dlclose (FreeLibrary) the library; not in the linked build
//   return | exit  return from main, or call exit() with the other threads still running
//   exit-process   ExitProcess (Windows)
//
// Each step prints one line. On Linux it is built twice: linked against the library, and
// (VRDX4_HOST_DLOPEN) loading it with dlopen; on Windows it always loads the DLL.
#if defined(_WIN32)
#include <windows.h>
#define VRDX4_HOST_DLOPEN 1
#else
#include <dlfcn.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <type_traits>

#include "VRDX4.h"

namespace {

struct Api {
    decltype(&VRDX4_Find) find = nullptr;
    decltype(&VRDX4_RegisterHandle) registerHandle = nullptr;
    decltype(&VRDX4_GetHandleIndex) handleIndex = nullptr;
    decltype(&VRDX4_GetControl) getControl = nullptr;
    decltype(&VRDX4_GetSerialModel) serialModel = nullptr;
    decltype(&VRDX4_GetFirmVersion) firmVersion = nullptr;
    decltype(&VRDX4_SetSensorMode) setSensorMode = nullptr;
    decltype(&VRDX4C_GetColorSensorFactoryCorrecttionData) factoryCorrection = nullptr;
};

Api api;

#if !defined(VRDX4_HOST_DLOPEN)
void* library = nullptr;
int CloseLibrary() { return -1; }
#elif defined(_WIN32)
HMODULE library = nullptr;
HMODULE OpenLibrary() { return LoadLibraryA("libVRDX4.dll"); }
void* Symbol(const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); }
int CloseLibrary() { return FreeLibrary(library) ? 0 : 1; }
#else
void* library = nullptr;
void* OpenLibrary() {
    // By its full path: under a sanitizer dlopen is called from the sanitizer's runtime, whose
    // search path does not hold the build tree.
    void* opened = dlopen(VRDX4_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) std::printf("%s\n", dlerror());
    return opened;
}
void* Symbol(const char* name) { return dlsym(library, name); }
int CloseLibrary() { return dlclose(library); }
#endif

bool LoadApi() {
#if defined(VRDX4_HOST_DLOPEN)
    library = OpenLibrary();
    if (library == nullptr) {
        std::printf("cannot load the library\n");
        return false;
    }
    const auto bind = [](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(Symbol(name));
        return function != nullptr;
    };
    return bind(api.find, "VRDX4_Find") && bind(api.registerHandle, "VRDX4_RegisterHandle") &&
           bind(api.handleIndex, "VRDX4_GetHandleIndex") && bind(api.getControl, "VRDX4_GetControl") &&
           bind(api.serialModel, "VRDX4_GetSerialModel") && bind(api.firmVersion, "VRDX4_GetFirmVersion") &&
           bind(api.setSensorMode, "VRDX4_SetSensorMode") &&
           bind(api.factoryCorrection, "VRDX4C_GetColorSensorFactoryCorrecttionData");
#else
    api = Api{&VRDX4_Find,           &VRDX4_RegisterHandle, &VRDX4_GetHandleIndex, &VRDX4_GetControl,
              &VRDX4_GetSerialModel, &VRDX4_GetFirmVersion, &VRDX4_SetSensorMode,
              &VRDX4C_GetColorSensorFactoryCorrecttionData};
    return true;
#endif
}

void Identity(int32_t handle) {
    char serial[9] = {};
    char model[33] = {};
    api.serialModel(handle, serial, model);
}

[[noreturn]] void CallForEver(int32_t handle) {
    for (;;) {
        Identity(handle);
        int32_t major = 0;
        int32_t minor = 0;
        api.firmVersion(handle, &major, &minor);
    }
}

[[noreturn]] void SearchForEver() {
    for (;;) api.find(0);
}

int32_t Argument(const std::string& step) { return std::stoi(step.substr(step.find(':') + 1), nullptr, 0); }

}  // namespace

int main(int argc, char** argv) {
    if (!LoadApi()) return 2;
    for (int index = 1; index < argc; ++index) {
        const std::string step = argv[index];
        if (step.rfind("find:", 0) == 0) {
            std::printf("find %d\n", api.find(Argument(step)));
        } else if (step.rfind("register:", 0) == 0) {
            const int32_t result = api.registerHandle(Argument(step));
            std::printf("register %d handle %d\n", result, api.handleIndex(Argument(step)));
        } else if (step.rfind("control:", 0) == 0) {
            int32_t pin = 0;
            const int32_t result = api.getControl(Argument(step), &pin);
            std::printf("control %d pin %04X\n", result, static_cast<unsigned>(pin));
        } else if (step.rfind("identity:", 0) == 0) {
            char serial[9] = {};
            char model[33] = {};
            const int32_t result = api.serialModel(Argument(step), serial, model);
            std::printf("identity %d %s\n", result, model);
        } else if (step.rfind("firmware:", 0) == 0) {
            int32_t first = 0;
            int32_t second = 0;
            const int32_t result = api.firmVersion(Argument(step), &first, &second);
            std::printf("firmware %d %04X %04X\n", result, static_cast<unsigned>(first), static_cast<unsigned>(second));
        } else if (step.rfind("mode:", 0) == 0) {
            const std::string rest = step.substr(5);
            const int32_t handle = std::stoi(rest.substr(0, rest.find(':')));
            const int32_t mode = std::stoi(rest.substr(rest.find(':') + 1));
            std::printf("mode %d\n", api.setSensorMode(handle, mode));
        } else if (step.rfind("correction-reads:", 0) == 0) {
            std::printf("correction reads\n");
            std::fflush(stdout);
            for (double values[54];;) api.factoryCorrection(Argument(step), values);
        } else if (step == "idle-thread") {
            std::thread([] {
                api.find(0);
                Identity(0);
                for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
            }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::printf("idle thread\n");
        } else if (step == "busy-threads") {
            std::thread([] { CallForEver(1000); }).detach();
            std::thread([] { CallForEver(0); }).detach();
            std::thread([] { SearchForEver(); }).detach();
            std::printf("busy threads\n");
        } else if (step.rfind("sleep:", 0) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(Argument(step)));
        } else if (step == "unload") {
            const int closed = library != nullptr ? CloseLibrary() : -1;
            library = nullptr;
            std::printf("unload %d\n", closed);
        } else if (step == "return") {
            std::fflush(stdout);
            return 0;
        } else if (step == "exit") {
            std::fflush(stdout);
            std::exit(0);
#if defined(_WIN32)
        } else if (step == "exit-process") {
            std::fflush(stdout);
            ExitProcess(0);
#endif
        } else {
            std::printf("unknown step %s\n", step.c_str());
            return 3;
        }
        std::fflush(stdout);
    }
    return 4;
}
