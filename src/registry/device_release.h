#pragma once

namespace vrdx4 {

// Each gives back the control PINs held for the devices of its table, then destroys them and
// empties the table. A failed give-back is ignored. The callers hold the devices' busy flags.
void ReleaseFoundDevices();
void ReleaseRegisteredDevices();

// The unload steps: found devices, registered devices, then the monitor library's device list.
// Each device's busy flag is claimed first, waiting a bounded time for a call still running on it;
// a device whose call does not end in time is destroyed without its give-back, which would
// otherwise interleave with that call's exchanges.
void UnloadDevices();

// At the end of a process whose other threads are gone: gives back the PINs held, with short
// waits, skipping every device whose flag is claimed, and frees nothing.
void GiveBackControlAtProcessExit();

}  // namespace vrdx4
