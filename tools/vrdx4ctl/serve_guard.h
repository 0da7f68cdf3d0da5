#pragma once

// The checks that keep the web console to its own page: the token, the Host that names this
// server (no DNS rebinding), the Origin of the page itself (no cross-site requests), JSON bodies.
#include <optional>
#include <string>
#include <string_view>

#include "serve_message.h"

namespace vrdx4ctl::serve {

// 32 bytes from the operating system's random source, as 64 hex digits.
std::string NewSecret();

// Compares in a time that depends on the lengths only, not on where the texts differ.
bool SecretsEqual(std::string_view given, std::string_view secret);

// Where the server listens: an IP address ("127.0.0.1", "::1", "0.0.0.0", "::") and its port.
struct Listening {
    std::string address;
    int port = 0;
};

bool IsIpAddress(const std::string& address);
bool IsLoopback(const std::string& address);
bool IsWildcard(const std::string& address);

// The server's address as it goes into a URL ("[::1]" for IPv6).
std::string UrlHost(const std::string& address);

// A Host header that names this server: its own address and port; "localhost" too when it
// listens on loopback; any IP literal with its port when it listens on every address. A name
// other than localhost could be rebound to this machine by another site's DNS, and is refused.
bool HostNamesServer(std::string_view host, const Listening& listening);

// An Origin that is the page's own: http:// and the (checked) Host.
bool OriginIsPage(std::string_view origin, std::string_view host);

// "application/json", with parameters such as charset allowed.
bool IsJsonMediaType(std::string_view contentType);

// The token of "Bearer TOKEN".
std::optional<std::string_view> BearerToken(std::string_view authorization);

// The value of the cookie named name in a Cookie header.
std::optional<std::string_view> CookieValue(std::string_view header, std::string_view name);

// Every request: one Host that names this server, the token. A request that changes anything
// (POST): the page's own Origin, a JSON body.
class Guard {
public:
    explicit Guard(Listening listening);

    const std::string& token() const { return token_; }

    // True when the request may go on; otherwise response holds the refusal. A page request
    // with the token in its address gets the page's cookie in response.
    bool Check(const Request& request, Response& response) const;

private:
    bool ApiTokenGiven(const Request& request) const;
    bool PageTokenGiven(const Request& request, Response& response) const;

    const Listening listening_;
    const std::string token_ = NewSecret();
    const std::string pageKey_ = NewSecret();
    const std::string cookie_;
};

}  // namespace vrdx4ctl::serve
