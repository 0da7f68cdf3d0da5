#include "serve_http.h"

#include <httplib.h>
#include <sys/socket.h>

#include <iostream>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "serve_assets.h"
#include "serve_failure.h"
#include "serve_guard.h"
#include "serve_routes.h"
#include "serve_workers.h"

namespace vrdx4ctl::serve {
namespace {

constexpr size_t kThreads = 8;
constexpr size_t kWaitingConnections = 16;

// httplib's enqueue gives nothing back in older releases, and whether it took the task in newer ones.
using EnqueueResult = decltype(std::declval<httplib::TaskQueue&>().enqueue(std::function<void()>{}));
template <typename Result>
Result TaskTaken() {
    if constexpr (!std::is_void_v<Result>) return true;
}

// The task queue of httplib on BoundedWorkers.
class WorkerQueue : public httplib::TaskQueue {
public:
    WorkerQueue() : workers_(kThreads, kWaitingConnections) {}
    EnqueueResult enqueue(std::function<void()> task) override {
        workers_.Enqueue(std::move(task));
        return TaskTaken<EnqueueResult>();
    }
    void shutdown() override { workers_.Shutdown(); }

private:
    BoundedWorkers workers_;
};

// The headers of every response: nothing but this server's own files runs or loads in the page,
// no other site frames it, and the address with the token is never sent on as a referrer.
httplib::Headers SafeHeaders() {
    return {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
         "form-action 'none'; frame-ancestors 'none'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
    };
}

// A refusal's message: as the API's {"error": ...} for the page's scripts, as text otherwise.
void SetRefusal(httplib::Response& response, const std::string& message, bool api) {
    if (api) {
        response.set_content(nlohmann::json{{"error", FailureJson(message)}}.dump(), "application/json");
    } else {
        response.set_content(message + "\n", "text/plain; charset=utf-8");
    }
}

// Refuses, and ends the connection: a body that was not read must not be taken for a request.
httplib::Server::HandlerResponse Refuse(httplib::Response& response, int status, const std::string& message, bool api) {
    response.status = status;
    response.set_header("Connection", "close");
    SetRefusal(response, message, api);
    return httplib::Server::HandlerResponse::Handled;
}

class Guard {
public:
    explicit Guard(Listening listening)
        : listening_(std::move(listening)), cookie_(fmt::format("vrdx4ctl-{}", listening_.port)) {}

    const std::string& token() const { return token_; }

    // Every request: one Host that names this server, the token. A request that changes
    // anything (POST): the page's own Origin, a JSON body.
    httplib::Server::HandlerResponse Check(const httplib::Request& request, httplib::Response& response) const {
        const bool api = request.path.starts_with("/api/");
        if (request.get_header_value_count("Host") != 1 ||
            !HostNamesServer(request.get_header_value("Host"), listening_)) {
            return Refuse(response, 403, "Refused: the request's Host does not name this server.", api);
        }
        if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") {
            return Refuse(response, 405, "Refused: the console takes GET and POST only.", api);
        }
        if (api ? !ApiTokenGiven(request) : !PageTokenGiven(request, response)) {
            return Refuse(response, 401,
                          "Refused: this needs the console's token. Open the address with ?token= that "
                          "'vrdx4ctl serve' printed.",
                          api);
        }
        if (request.method == "POST") {
            if (request.get_header_value_count("Origin") != 1 ||
                !OriginIsPage(request.get_header_value("Origin"), request.get_header_value("Host"))) {
                return Refuse(response, 403,
                              "Refused: a request that changes anything must come from the console's own page "
                              "(its Origin); nothing was written.",
                              api);
            }
            if (!IsJsonMediaType(request.get_header_value("Content-Type"))) {
                return Refuse(response, 415, "Refused: the console takes JSON bodies only; nothing was written.", api);
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

private:
    // The API takes the token in an Authorization header only, which no other site's page can
    // make a browser send.
    bool ApiTokenGiven(const httplib::Request& request) const {
        if (request.get_header_value_count("Authorization") != 1) return false;
        const std::string authorization = request.get_header_value("Authorization");
        const auto token = BearerToken(authorization);
        return token && SecretsEqual(*token, token_);
    }

    // The page takes it once in the address; then a cookie of its own (not the token) lets the
    // page and its scripts load, in this browser only and only from this server's pages.
    bool PageTokenGiven(const httplib::Request& request, httplib::Response& response) const {
        if (request.has_param("token") && SecretsEqual(request.get_param_value("token"), token_)) {
            response.set_header("Set-Cookie",
                                fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict", cookie_, pageKey_));
            return true;
        }
        const auto [first, last] = request.headers.equal_range("Cookie");
        for (auto header = first; header != last; ++header) {
            const auto key = CookieValue(header->second, cookie_);
            if (key && SecretsEqual(*key, pageKey_)) return true;
        }
        return false;
    }

    const Listening listening_;
    const std::string token_ = NewSecret();
    const std::string pageKey_ = NewSecret();
    const std::string cookie_;
};

void AddPageRoutes(httplib::Server& server) {
    server.Get(R"(/[A-Za-z0-9_./-]*)", [](const httplib::Request& request, httplib::Response& response) {
        const Asset* asset = FindAsset(request.path);
        if (!asset) {
            response.status = 404;
            response.set_content("Not found.\n", "text/plain; charset=utf-8");
            return;
        }
        response.set_content(asset->body.data(), asset->body.size(), std::string(asset->contentType).c_str());
    });
}

}  // namespace

void Serve(Console& console, Context& context, const ServeOptions& options) {
    httplib::Server server;
    server.new_task_queue = [] { return new WorkerQueue(); };
    server.set_payload_max_length(kLargestBody);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    server.set_keep_alive_timeout(2);
    server.set_keep_alive_max_count(1000);
    server.set_default_headers(SafeHeaders());
    // SO_REUSEADDR alone: another program that listens on the port makes the bind fail (with
    // SO_REUSEPORT two servers could share it).
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.address);
    } else if (!server.bind_to_port(options.address, port)) {
        port = -1;
    }
    if (port < 0) {
        throw CommandError(kExitUsage, fmt::format("Cannot listen on {} port {}: is another program using it? "
                                                   "--port 0 takes any free port.",
                                                   options.address, options.port));
    }
    const Guard guard({options.address, port});
    server.set_pre_routing_handler([&guard](const httplib::Request& request, httplib::Response& response) {
        return guard.Check(request, response);
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const std::string message = response.status == 413
                                            ? fmt::format(
                                                  "Refused: the body is larger than the {} KiB the console takes; "
                                                  "nothing was written.",
                                                  kLargestBody / 1024)
                                            : fmt::format("The request was refused (HTTP status {}).", response.status);
            SetRefusal(response, message, request.path.starts_with("/api/"));
            return httplib::Server::HandlerResponse::Handled;
        }));
    AddApiRoutes(server, console);
    AddPageRoutes(server);

    const std::string where = IsWildcard(options.address) ? "127.0.0.1" : UrlHost(options.address);
    std::cout << fmt::format("vrdx4ctl serve: the console is at\n\n    http://{}:{}/?token={}\n\n", where, port,
                             guard.token());
    if (!IsLoopback(options.address)) {
        std::cout << fmt::format(
            "It listens on {}: anyone who can reach that address and has the token can use the unit, over a "
            "connection that is not encrypted.\n",
            options.address);
    }
    std::cout << "Open the address in a browser; Ctrl-C stops the console." << std::endl;

    context.SetInterruptHandler([&server] { server.stop(); });
    server.listen_after_bind();
    context.SetInterruptHandler({});
}

}  // namespace vrdx4ctl::serve
