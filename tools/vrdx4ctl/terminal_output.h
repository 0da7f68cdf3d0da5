#pragma once

// The tool's writes to standard output and error. Standard output is written as it comes, with
// every failure seen: a closed pipe asks the run to stop (run_end.h), any other failure ends the
// command with its own message. A progress line on a terminal is cleared before other output.
#include <string>
#include <string_view>

namespace vrdx4ctl::terminal {

// Writes all of text to standard output; throws run_end::Interrupted for a closed pipe (or when
// the run is already stopping) and a CommandError for any other failure.
void Out(std::string_view text);

// Writes text to standard error; a failure there is not reported anywhere.
void Err(std::string_view text);

// Shows line as the progress line on standard error, when that is a terminal.
void Progress(std::string_view line);
// Removes the progress line.
void ClearProgress();

}  // namespace vrdx4ctl::terminal
