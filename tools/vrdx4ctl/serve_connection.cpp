/*
 * Serves HTTP connections with asynchronous reads and writes, each step started by the completion
 * of the one before. HttpServer accepts sockets and makes a Connection of each, which reads a
 * header and a body, passes the request through the guard and the router, sends the answer and
 * then waits for the next request or drains and closes. Routes marked for a worker run on the
 * thread pool and post their answer back to the connection's executor. The sets of connections and
 * the flags have no lock, so all but the handlers themselves belongs on the one thread that runs
 * io_. Listen comes before Start, and Stop closes what is idle.
 */
#include "serve_connection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fmt/format.h>

#include "serve_http.h"

namespace vrdx4ctl::serve {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr size_t kLargestHeader = 16 * 1024;
// After an answer that ends the connection, what the client still sends is read and dropped for
// a moment, so that closing does not reset the connection before the client has the answer.
constexpr std::chrono::seconds kLingerDeadline{1};
// When the server stops, an answer still being made (a device call) is sent within this.
constexpr std::chrono::seconds kLastAnswerDeadline{1};
// Reached after 64 full reads of 16 KiB in Drain.
constexpr size_t kLingerBytes = 1024 * 1024;
// How long a refused connection's request is waited for, to answer it as JSON or as text.
constexpr std::chrono::milliseconds kRefusalWait{200};

// The headers of every response: nothing but this server's own files runs or loads in the page,
// no other site frames it, and the address with the token is never sent on as a referrer.
const NamedValues& SafeHeaders() {
    static const NamedValues headers = {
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
    return headers;
}

Request ToRequest(http::request<http::string_body>& message) {
    Request request;
    request.method = std::string(message.method_string());
    SetTarget(request, std::string(message.target()));
    // Repeated fields are kept as separate entries, in the order received.
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    // Moved out, so the message has no body after this.
    request.body = std::move(message.body());
    return request;
}

// An exception that left a handler would end the worker's or the server's thread, so it becomes a
// 500 with its text. The response starts afresh, so that nothing half filled in is sent.
void Run(const Handler& handler, const Request& request, Response& response) {
    try {
        handler(request, response);
    } catch (const std::exception& error) {
        response = Response{};
        Refuse(response, 500, error.what(), request.IsApi());
    }
}

// The errors after which no answer is due: the client has gone, a deadline passed, or Close
// cancelled the operation.
bool Quiet(const beast::error_code& error) {
    return error == http::error::end_of_stream || error == beast::error::timeout ||
           error == asio::error::operation_aborted || error == asio::error::connection_reset ||
           error == asio::error::eof || error == http::error::partial_message;
}

}  // namespace

// Owned by its pending operations alone: each completion handler holds a shared_ptr, and when one
// returns without starting another operation, the connection is destroyed and its socket closed.
class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpServer& server, bool refused)
        : stream_(std::move(socket)), server_(server), refused_(refused), refusalTimer_(server.io_) {
        (refused_ ? server_.refused_ : server_.served_).insert(this);
    }
    // The sets hold plain pointers, so leaving them here keeps Stop from meeting a connection that
    // is gone, and frees a place for Accept to fill.
    ~Connection() { (refused_ ? server_.refused_ : server_.served_).erase(this); }

    void Serve() {
        // One deadline for the whole request: neither ReadHeader nor ReadBody sets it anew, so a
        // client cannot stretch it by sending slowly.
        stream_.expires_after(kRequestDeadline);
        ReadHeader();
    }

    // The server is full: 503 at once, as JSON when the request that has come (within a moment)
    // is the API's.
    void RefuseFull(bool waitForRequest) {
        if (!waitForRequest) return SendFull();
        refusalTimer_.expires_after(kRefusalWait);
        refusalTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
            // Cancelling ends the read below, whose handler then sends the refusal with what it
            // has. When the read came first, it cancels this timer, and the error keeps the
            // refusal's own write from being cancelled.
            if (!error) self->stream_.socket().cancel();
        });
        stream_.socket().async_read_some(buffer_.prepare(2048),
                                         [self = shared_from_this()](beast::error_code, size_t count) {
                                             // The read's error is not looked at: with no bytes
                                             // the refusal goes out as text.
                                             self->refusalTimer_.cancel();
                                             self->buffer_.commit(count);
                                             self->SendFull();
                                         });
    }

    // Whether a worker is making this connection's answer: a stop lets it be sent.
    bool Answering() const { return answering_; }

    void Close() {
        refusalTimer_.cancel();
        // Pending operations complete with operation_aborted, and their handlers let go of the
        // connection.
        stream_.close();
    }

private:
    void SendFull() {
        const std::string_view start(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        Response response;
        Refuse(response, 503,
               fmt::format("Refused: the console serves at most {} connections at once; try again shortly.",
                           kMostConnections),
               start.substr(0, start.find('\r')).find(" /api/") != std::string_view::npos);
        Send(std::move(response));
    }

    // A kept-alive connection: its next request starts within kIdleDeadline.
    void WaitForNext() {
        // The client may have sent its next request along with the last one; those bytes are
        // already here, and waiting on the socket for more could wait in vain.
        if (buffer_.size() > 0) return Serve();
        stream_.expires_after(kIdleDeadline);
        // A plain read rather than ReadHeader, so that the idle deadline ends with the first bytes
        // and Serve then gives the request its full time.
        stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code error,
                                                                                   size_t count) {
            if (error) return;
            self->buffer_.commit(count);
            self->Serve();
        });
    }

    void ReadHeader() {
        // A parser takes one message, so each request on the connection needs a new one.
        parser_.emplace();
        parser_->header_limit(kLargestHeader);
        parser_->body_limit(kLargestBody);
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error,
                                                                                        size_t) {
            if (error) return self->Failed(error);
            // Such a client holds its body back until it gets this interim answer. It is a member
            // because the write needs it until it completes.
            if (beast::iequals(self->parser_->get()[http::field::expect], "100-continue")) {
                self->interim_.emplace(http::status::continue_, self->parser_->get().version());
                http::async_write(self->stream_, *self->interim_, [self](beast::error_code error, size_t) {
                    if (!error) self->ReadBody();
                });
                return;
            }
            self->ReadBody();
        });
    }

    void ReadBody() {
        // Goes on with the same parser, which already holds the header and its limits.
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (error) return self->Failed(error);
            self->Dispatch();
        });
    }

    // A request that could not be read whole: refused when it broke a limit or the protocol.
    void Failed(const beast::error_code& error) {
        if (Quiet(error)) return;
        Request request;
        SetTarget(request, std::string(parser_->get().target()));
        // A header that broke off early may carry no usable version; anything but 1.0 is answered
        // as 1.1.
        version_ = parser_->get().version() == 10 ? 10 : 11;
        Response response;
        if (error == http::error::body_limit) {
            Refuse(response, 413,
                   fmt::format("Refused: the body is larger than the {} KiB the console takes; nothing was written.",
                               kLargestBody / 1024),
                   request.IsApi());
        } else {
            RefuseWithStatus(response, error == http::error::header_limit ? 431 : 400, request.IsApi());
        }
        Send(std::move(response));
    }

    void Dispatch() {
        auto& message = parser_->get();
        head_ = message.method() == http::verb::head;
        version_ = message.version();
        keepAlive_ = message.keep_alive();
        Request request = ToRequest(message);
        // Destroys the message that the reference above names; what Send needs of it was put in
        // members before.
        parser_.reset();
        Response response;
        // The guard comes first, so a request it turns down reaches neither the router nor a
        // handler; Check has then filled in the response.
        if (!server_.guard_->Check(request, response)) return Send(std::move(response));
        const Router::Route* route = server_.router_.Find(request.method, request.path);
        if (!route) {
            RefuseWithStatus(response, 404, request.IsApi());
            return Send(std::move(response));
        }
        // A handler run here holds up every other connection until it returns, which is why slow
        // ones are for the workers.
        if (!route->onWorker) {
            Run(route->handler, request, response);
            return Send(std::move(response));
        }
        // The answer goes back to this connection's thread; the last reference is let go there too.
        stream_.expires_never();
        // Set before the work is posted, so that a Stop from now on leaves this connection open
        // for its answer.
        answering_ = true;
        // The worker gets only the address of the route's handler, so the routes must stay in
        // place while workers run.
        asio::post(server_.workers_, [self = shared_from_this(), handler = &route->handler,
                                      request = std::move(request), response = std::move(response)]() mutable {
            Run(*handler, request, response);
            // Taken before self is moved into the lambda below, after which it could not be
            // reached through self.
            const auto executor = self->stream_.get_executor();
            asio::post(executor, [self = std::move(self), response = std::move(response)]() mutable {
                self->Send(std::move(response));
            });
        });
    }

    void Send(Response response) {
        answering_ = false;
        // Read once, so that the keep-alive header, the deadline and what follows the write agree
        // even if Stop runs in between.
        const bool stopping = server_.stopped_;
        // Shared with the completion handler, since the write uses the message until it completes.
        auto message = std::make_shared<http::response<http::string_body>>();
        message->version(version_);
        message->result(static_cast<unsigned>(response.status));
        for (const auto& [name, value] : SafeHeaders()) message->set(name, value);
        // insert adds a field where set replaces one, so a handler may give the same header
        // several times, but it does not override one of the safe headers.
        for (const auto& [name, value] : response.headers) message->insert(name, value);
        if (!response.contentType.empty()) message->set(http::field::content_type, response.contentType);
        message->body() = std::move(response.body);
        message->prepare_payload();
        // Cleared only after prepare_payload has set the length: a HEAD for a 512-byte body says
        // Content-Length 512 and sends no body.
        if (head_) message->body().clear();
        const bool keepAlive = keepAlive_ && !response.close && !refused_ && !stopping;
        message->keep_alive(keepAlive);
        stream_.expires_after(stopping ? kLastAnswerDeadline : kRequestDeadline);
        http::async_write(stream_, *message,
                          [self = shared_from_this(), message, keepAlive, stopping](beast::error_code error, size_t) {
                              if (error) return;
                              if (stopping) return self->Close();
                              if (keepAlive) return self->WaitForNext();
                              self->Linger();
                          });
    }

    void Linger() {
        beast::error_code ignored;
        // Tells the client that the answer is complete, while the receiving side stays open for
        // Drain.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerDeadline);
        Drain();
    }

    // Ends on an error, at the byte limit or at the deadline that Linger set once for all the
    // reads; with no new read the last reference goes and the socket closes.
    void Drain() {
        buffer_.consume(buffer_.size());
        stream_.async_read_some(buffer_.prepare(16 * 1024), [self = shared_from_this()](beast::error_code error,
                                                                                        size_t count) {
            self->drained_ += count;
            if (!error && self->drained_ < kLingerBytes) self->Drain();
        });
    }

    beast::tcp_stream stream_;
    HttpServer& server_;
    const bool refused_;
    asio::steady_timer refusalTimer_;
    // Lives as long as the connection, since a read may bring bytes of the following request.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> interim_;
    unsigned version_ = 11;
    bool head_ = false;
    bool keepAlive_ = false;
    bool answering_ = false;
    size_t drained_ = 0;
};

HttpServer::HttpServer(asio::io_context& io, asio::thread_pool& workers, const Router& router)
    : io_(io), workers_(workers), router_(router), acceptor_(io) {}

HttpServer::~HttpServer() = default;

// Returns the port really bound, which matters for port 0, where the system picks one. On failure
// the first error is kept, as each later step is skipped. port must be from 0 to 65535: the cast
// would turn 65536 into 0.
std::optional<int> HttpServer::Listen(const std::string& address, int port, beast::error_code& error) {
    const auto ip = asio::ip::make_address(address, error);
    if (error) return std::nullopt;
    const tcp::endpoint endpoint(ip, static_cast<uint16_t>(port));
    // SO_REUSEADDR alone: another program that listens on the port makes the bind fail.
    acceptor_.open(endpoint.protocol(), error);
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) return std::nullopt;
    return acceptor_.local_endpoint().port();
}

void HttpServer::Start(const Guard& guard) {
    // Kept as a pointer, so guard must outlive the server's connections.
    guard_ = &guard;
    Accept();
}

void HttpServer::Accept() {
    acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
        // Closing the acceptor completes this accept with an error, which must not lead to the
        // retry below.
        if (stopped_) return;
        if (error) {
            // Out of descriptors, say: try again in a moment rather than at once.
            auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(100));
            // The handler holds the timer, which would otherwise be destroyed, and so cancelled,
            // on return.
            timer->async_wait([this, timer](beast::error_code) {
                if (!stopped_) Accept();
            });
            return;
        }
        if (served_.size() < kMostConnections) {
            std::make_shared<Connection>(std::move(socket), *this, false)->Serve();
        } else {
            // As many again may wait briefly to learn the form of their refusal; beyond that the
            // 503 goes out as text without reading, so that refusals cannot pile up.
            const bool wait = refused_.size() < kMostConnections;
            std::make_shared<Connection>(std::move(socket), *this, true)->RefuseFull(wait);
        }
        Accept();
    });
}

void HttpServer::Stop() {
    // Set before anything is closed, because the accept handler and Send decide by it.
    stopped_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    // A connection whose answer a worker is making keeps it, to be sent when it comes.
    for (Connection* connection : served_) {
        // Close only cancels: the handlers run later and the destructors erase from the set then,
        // so the loop's iterators stay valid.
        if (!connection->Answering()) connection->Close();
    }
    for (Connection* connection : refused_) connection->Close();
}

}  // namespace vrdx4ctl::serve
