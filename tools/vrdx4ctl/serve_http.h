#pragma once

// The web console's HTTP server: the page built into the program and the API, behind the token,
// Host, Origin and body checks.
#include <cstddef>
#include <string>

#include "context.h"

namespace vrdx4ctl::serve {

class Console;

struct ServeOptions {
    std::string address = "127.0.0.1";
    int port = 8640;  // 0: any free port
};

// The largest request body: a backup is about 20 KiB.
inline constexpr size_t kLargestBody = 256 * 1024;

// Listens, prints the page's address with its token, and serves until the tool is interrupted.
void Serve(Console& console, Context& context, const ServeOptions& options);

}  // namespace vrdx4ctl::serve
