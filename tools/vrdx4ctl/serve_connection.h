#pragma once

// The console's connections, on Boost.Beast: one thread serves every connection without waiting
// on any of them; the routes that call the unit run on a few worker threads, and their answers go
// back to the connection's thread. Every connection has deadlines, so that no client holds one
// for long by sending slowly or not at all.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include "serve_guard.h"
#include "serve_router.h"

namespace vrdx4ctl::serve {

// A whole request (its headers and body) within this of its first byte (the first request: of
// the connection).
inline constexpr std::chrono::seconds kRequestDeadline{10};
// A kept-alive connection without a next request is closed after this.
inline constexpr std::chrono::seconds kIdleDeadline{5};
// Connections served at once; the next one is refused with 503.
inline constexpr size_t kMostConnections = 64;

class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, boost::asio::thread_pool& workers, const Router& router);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Binds and listens; the port (port 0: any free one), or nullopt and why when it cannot.
    std::optional<int> Listen(const std::string& address, int port, boost::system::error_code& error);
    // Accepts connections, each request behind guard's checks.
    void Start(const Guard& guard);
    // On the I/O thread: stops accepting and closes every connection.
    void Stop();

    class Connection;

private:
    void Accept();

    boost::asio::io_context& io_;
    boost::asio::thread_pool& workers_;
    const Router& router_;
    const Guard* guard_ = nullptr;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unordered_set<Connection*> served_;
    std::unordered_set<Connection*> refused_;
    bool stopped_ = false;
};

}  // namespace vrdx4ctl::serve
