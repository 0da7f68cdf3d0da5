#pragma once

namespace vrdx4 {

// Each gives back the control PINs held for the devices of its table, then destroys them and
// empties the table. A failed give-back is ignored.
void ReleaseFoundDevices();
void ReleaseRegisteredDevices();

// The unload steps: found devices, registered devices, then the monitor library's device list.
void UnloadDevices();

}  // namespace vrdx4
