#pragma once

// The console's JSON API under /api/, behind the checks of the server (token, Host, Origin, JSON
// bodies of at most kLargestBody): GET reads, POST changes (each takes a JSON object, checked
// whole before anything reaches the unit).
//
// Every route is added in one place, Serve (serve_http.cpp), by an Add...Routes(Router&, Console&)
// function such as these. A new route is one line in such a function:
//
//     router.Get("/api/thing", [&console](const Request& request, Response& response) { ... });
//     router.Post("/api/thing", Api([&console](const Request& request) { return console.Thing(); }));
//
// Get and Post handlers run on a worker thread and may call the unit; GetInline is for handlers
// that never wait (see serve_router.h). Api turns a handler that gives JSON into one whose
// failures go to the page as {"error": ...} with their HTTP status.
#include <functional>

#include <nlohmann/json.hpp>

#include "serve_router.h"

namespace vrdx4ctl::serve {

class Console;

Handler Api(std::function<nlohmann::json(const Request&)> handle);

void AddApiRoutes(Router& router, Console& console);

}  // namespace vrdx4ctl::serve
