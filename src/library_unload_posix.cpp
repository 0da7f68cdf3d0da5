// Unload of libVRDX4.so, at dlclose or when the process exits: the registry is closed, so that
// calls still running on other threads end on handles that name nothing, then the unload steps
// run. What they reach (the registry, the platform bindings, the platform libraries' own state) is
// never destroyed, so the order in which the exit handlers of the libraries run cannot matter.
#include "registry/device_registry.h"
#include "registry/device_release.h"

namespace {

struct UnloadAtLibraryEnd {
    ~UnloadAtLibraryEnd() {
        try {
            vrdx4::Registry().Close();
            vrdx4::UnloadDevices();
            vrdx4::Registry().FreeTables();
        } catch (...) {
            // Nothing may leave an exit handler; what was not given back stays with the unit.
        }
    }
};

const UnloadAtLibraryEnd unloadAtLibraryEnd;

}  // namespace
