#pragma once

// The console's JSON API under /api/, on the checks of serve_http.cpp: GET reads, POST changes
// (each takes a JSON object, checked whole before anything reaches the unit).
namespace httplib {
class Server;
}

namespace vrdx4ctl::serve {

class Console;

void AddApiRoutes(httplib::Server& server, Console& console);

}  // namespace vrdx4ctl::serve
