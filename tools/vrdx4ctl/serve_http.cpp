/*
 * Runs the web console from the first listen to an orderly stop. Serve fills a router with the
 * API's and the page's routes, opens the port, builds the Guard for the port it got and prints the
 * address with the token. The calling thread then runs the connections' event loop while a small
 * pool takes the slower calls. An interrupt stops the server through that loop, after which the
 * pool is wound down and the last answers are sent.
 */
#include "serve_http.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <fmt/format.h>

#include "serve_assets.h"
#include "serve_connection.h"
#include "serve_guard.h"
#include "serve_routes.h"

namespace vrdx4ctl::serve {
namespace {

// The routes that call the unit run here; the console takes one call at a time, the others wait
// for it off the connections' thread.
constexpr size_t kWorkers = 3;

bool IsPagePath(const std::string& path) {
    // The path is already decoded here, so this also turns away characters that arrived as %XX,
    // such as a space from "%20".
    return !path.empty() && path.front() == '/' && std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '/' || c == '-';
    });
}

void AddPageRoutes(Router& router) {
    router.GetOtherInline([](const Request& request, Response& response) {
        const Asset* asset = IsPagePath(request.path) ? FindAsset(request.path) : nullptr;
        if (!asset) {
            // An unusual path is refused through RefuseWithStatus, which also marks the connection
            // for closing; a well-formed path without an asset gets a plain 404 that leaves that
            // mark alone.
            if (!IsPagePath(request.path)) return RefuseWithStatus(response, 404, request.IsApi());
            response.status = 404;
            response.SetBody("Not found.\n", "text/plain; charset=utf-8");
            return;
        }
        response.SetBody(std::string(asset->body), std::string(asset->contentType));
    });
}

// Why the console cannot listen, in words, with what to do.
CommandError ListenError(const ServeOptions& options, const boost::system::error_code& error) {
    // Uses the port that was asked for, since on failure there is no other.
    const std::string where = fmt::format("Cannot listen on {} port {}", options.address, options.port);
    if (error == boost::system::errc::address_not_available) {
        return CommandError(kExitUsage, fmt::format("{}: {} is not an address of any interface of this machine ('ip "
                                                    "address' lists them); 127.0.0.1 is this machine only, 0.0.0.0 "
                                                    "every address.",
                                                    where, options.address));
    }
    if (error == boost::system::errc::address_in_use) {
        return CommandError(kExitBusy, fmt::format("{}: another program listens on port {}; --listen {}:0 takes any "
                                                   "free port.",
                                                   where, options.port, UrlHost(options.address)));
    }
    if (error == boost::system::errc::permission_denied) {
        return CommandError(kExitUsage, fmt::format("{}: a port below 1024 needs privilege (root, or the "
                                                    "CAP_NET_BIND_SERVICE capability); take a port from 1024 up.",
                                                    where));
    }
    return CommandError(kExitUsage, fmt::format("{}: {}.", where, error.message()));
}

}  // namespace

void Serve(Console& console, Context& context, const ServeOptions& options) {
    Router router;
    AddApiRoutes(router, console);
    AddPageRoutes(router);

    // Locals are destroyed in reverse order, so the server goes before the pool, the loop and the
    // router that it was given.
    boost::asio::io_context io;
    boost::asio::thread_pool workers(kWorkers);
    HttpServer server(io, workers, router);
    boost::system::error_code error;
    const std::optional<int> port = server.Listen(options.address, options.port, error);
    if (!port) throw ListenError(options, error);
    // Built from the port that Listen returned, not options.port: with port 0 asked for, the Guard
    // would otherwise compare each Host with 0 and refuse it.
    const Guard guard({options.address, *port});
    server.Start(guard);

    // A wildcard is an address to listen on, not one to open, so the loopback address is printed
    // instead.
    const std::string where = IsWildcard(options.address) ? "127.0.0.1" : UrlHost(options.address);
    std::cout << fmt::format("vrdx4ctl serve: the console is at\n\n    http://{}:{}/?token={}\n\n", where, *port,
                             guard.token());
    if (!IsLoopback(options.address)) {
        std::cout << fmt::format(
            "It listens on {}: anyone who can reach that address and has the token can use the unit, over a "
            "connection that is not encrypted.\n",
            options.address);
    }
    // std::endl flushes, so the address appears before io.run blocks, even when the output is a
    // pipe.
    std::cout << "Open the address in a browser; Ctrl-C stops the console." << std::endl;

    // Posted, so that Stop runs on the thread in io.run and not wherever the interrupt is handled.
    // The handler refers to locals of this function and must be cleared before they go.
    context.SetInterruptHandler([&io, &server] { boost::asio::post(io, [&server] { server.Stop(); }); });
    io.run();
    context.SetInterruptHandler({});
    // What the workers still run (a device call) ends and its answer is sent, within a second;
    // what they had not begun is dropped, and its connection closed with it.
    workers.stop();
    workers.join();
    // Once run has returned for lack of work, the context counts as stopped and another run would
    // return at once; restart lets the next one deliver what the workers left.
    io.restart();
    io.run();
}

}  // namespace vrdx4ctl::serve
