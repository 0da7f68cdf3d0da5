#pragma once

// --trace: every exchange of the monitor channel (the monitor library's own LIBMCTRL_TRACE, to
// standard error) and of the serial line (each transfer that the library makes, decoded) on
// standard error.
namespace vrdx4ctl::trace {

// Runs before the library's first call.
void Enable();

}  // namespace vrdx4ctl::trace
