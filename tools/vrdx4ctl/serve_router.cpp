/*
 * Keeps the routes in a list that the registering calls fill through Add and that Find scans for
 * each request. A catch-all GET route stands outside the list and is used only after the scan has
 * found nothing.
 */
#include "serve_router.h"

#include <stdexcept>

namespace vrdx4ctl::serve {

void Router::Get(std::string path, Handler handler) { Add("GET", std::move(path), std::move(handler), true); }

void Router::Post(std::string path, Handler handler) { Add("POST", std::move(path), std::move(handler), true); }

void Router::GetInline(std::string path, Handler handler) {
    Add("GET", std::move(path), std::move(handler), false);
}

// A second call replaces the handler of the first without an error, unlike a path added twice.
void Router::GetOtherInline(Handler handler) { other_ = Route{"GET", "", std::move(handler), false}; }

void Router::Add(std::string method, std::string path, Handler handler, bool onWorker) {
    for (const Route& route : routes_) {
        // Find returns the first match, so a second route of the same method and path could never
        // be reached. The check comes before the moves below, which empty both strings.
        if (route.method == method && route.path == path) throw std::logic_error("two routes for " + method + " " + path);
    }
    routes_.push_back({std::move(method), std::move(path), std::move(handler), onWorker});
}

const Router::Route* Router::Find(std::string_view method, std::string_view path) const {
    if (method == "HEAD") method = "GET";
    for (const Route& route : routes_) {
        if (route.method == method && route.path == path) return &route;
    }
    // Only GET and HEAD get the catch-all; a POST to an unknown path gives null. The pointer leads
    // into the router itself, so a route added later can leave it dangling when the vector grows.
    return method == "GET" && other_ ? &*other_ : nullptr;
}

}  // namespace vrdx4ctl::serve
