/*
 * Decides whether a request may reach the console, by its Host, method, token and, for a POST, its
 * Origin and media type. Guard::Check runs these tests in that order and stops at the first that
 * fails, with the refusal written into the response. The free functions do the parsing and
 * comparing, and several return views into the text they were given, which must outlive the
 * result. A Guard makes its two secrets when it is constructed, so tokens and cookies from an
 * earlier Guard do not match.
 */
#include "serve_guard.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>

#include <fmt/format.h>

namespace vrdx4ctl::serve {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsIpv4(const std::string& text) {
    // inet_pton takes the full dotted form only, so a short form such as "127.1" is not an address
    // here.
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool IsIpv6(const std::string& text) {
    in6_addr address{};
    return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

// The name and port of a Host header: "name:port", "[v6]:port", or without a port (80).
struct HostParts {
    std::string name;  // IPv6 without its brackets
    bool ipv6 = false;
    int port = 80;
};

std::optional<HostParts> SplitHost(std::string_view host) {
    HostParts parts;
    std::string_view rest;
    // An IPv6 address holds colons itself, so the brackets must be handled before looking for the
    // port's colon. "[::1]:8640" gives the name "::1" and the rest ":8640"; a bare "::1" gives an
    // empty name and the rest "::1", which fails on its second colon.
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.name = std::string(host.substr(1, close - 1));
        parts.ipv6 = true;
        rest = host.substr(close + 1);
    } else {
        const size_t colon = host.find(':');
        parts.name = std::string(host.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : host.substr(colon);
    }
    if (!rest.empty()) {
        // A colon and one to five digits. The limit keeps the sum below at 99999 or less, so it
        // cannot overflow an int; a number above 65535 gets through here but equals no real port.
        if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return std::nullopt;
        int port = 0;
        for (const char c : rest.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            port = port * 10 + (c - '0');
        }
        parts.port = port;
    }
    if (parts.name.empty()) return std::nullopt;
    return parts;
}

// The same address, of the family of a, written either way ("::1" and "0:0:0:0:0:0:0:1").
bool SameAddress(const std::string& a, const std::string& b) {
    // Zero-filled and large enough for IPv6: an IPv4 address writes four bytes, and the other
    // twelve stay equal. If b is of the other family, inet_pton fails and the result is false.
    std::array<unsigned char, 16> first{}, second{};
    const int family = IsIpv6(a) ? AF_INET6 : AF_INET;
    return inet_pton(family, a.c_str(), first.data()) == 1 && inet_pton(family, b.c_str(), second.data()) == 1 &&
           first == second;
}

}  // namespace

std::string NewSecret() {
    std::random_device source;  // the operating system's random source (getrandom, /dev/urandom)
    std::string text;
    // Eight 32-bit words of eight digits each; the zero padding keeps the length at 64 when a word
    // is small.
    for (int word = 0; word < 8; ++word) text += fmt::format("{:08x}", static_cast<uint32_t>(source()));
    return text;
}

bool SecretsEqual(std::string_view given, std::string_view secret) {
    // The length difference must be recorded up front, because the index below wraps round the
    // secret: "abab" against "ab" would otherwise show no difference.
    unsigned char differ = given.size() == secret.size() ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i) {
        // Differences are gathered without an early exit, so the time does not tell how many
        // leading characters were right.
        differ |= static_cast<unsigned char>(given[i] ^ (secret.empty() ? 0 : secret[i % secret.size()]));
    }
    // An empty secret matches nothing, not even an empty text.
    return differ == 0 && !secret.empty();
}

bool IsIpAddress(const std::string& address) { return IsIpv4(address) || IsIpv6(address); }

bool IsLoopback(const std::string& address) {
    if (IsIpv4(address)) return address.starts_with("127.");
    return IsIpv6(address) && SameAddress(address, "::1");
}

bool IsWildcard(const std::string& address) {
    return (IsIpv4(address) && SameAddress(address, "0.0.0.0")) || (IsIpv6(address) && SameAddress(address, "::"));
}

std::string UrlHost(const std::string& address) { return IsIpv6(address) ? "[" + address + "]" : address; }

bool HostNamesServer(std::string_view host, const Listening& listening) {
    const auto parts = SplitHost(Trim(host));
    // SplitHost reports 80 when the header has no port, so such a Host matches only a server on
    // port 80.
    if (!parts || parts->port != listening.port) return false;
    const std::string name = Lower(parts->name);
    if (parts->ipv6 ? !IsIpv6(name) : !IsIpv4(name)) {
        return name == "localhost" && (IsLoopback(listening.address) || IsWildcard(listening.address));
    }
    if (IsWildcard(listening.address)) return true;
    return SameAddress(name, listening.address);
}

bool OriginIsPage(std::string_view origin, std::string_view host) {
    // This is only as strict as the host it is given, so HostNamesServer must have accepted that
    // host first, as Check ensures.
    return Lower(Trim(origin)) == "http://" + Lower(Trim(host));
}

bool IsJsonMediaType(std::string_view contentType) {
    return Lower(Trim(contentType.substr(0, contentType.find(';')))) == "application/json";
}

std::optional<std::string_view> BearerToken(std::string_view authorization) {
    authorization = Trim(authorization);
    constexpr std::string_view kScheme = "Bearer ";
    // At least one character must follow the scheme. The scheme is compared without regard to
    // case, the token is returned as written.
    if (authorization.size() <= kScheme.size() || Lower(authorization.substr(0, kScheme.size())) != "bearer ") {
        return std::nullopt;
    }
    return Trim(authorization.substr(kScheme.size()));
}

std::optional<std::string_view> CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const size_t end = header.find(';');
        const std::string_view pair = Trim(header.substr(0, end));
        const size_t equals = pair.find('=');
        // The whole name must match, including case, and the first match wins. The value runs from
        // the first '=', so it may contain further ones.
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) return pair.substr(equals + 1);
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// The port is in the cookie's name because browsers do not keep cookies apart by port: two
// consoles on one host would overwrite each other's. cookie_ reads listening_, not the moved-from
// parameter, and so relies on listening_ being declared before it.
Guard::Guard(Listening listening)
    : listening_(std::move(listening)), cookie_(fmt::format("vrdx4ctl-{}", listening_.port)) {}

bool Guard::Check(const Request& request, Response& response) const {
    const bool api = request.IsApi();
    // Header returns the first match only, so a second Host would go unnoticed without the count.
    if (request.HeaderCount("Host") != 1 || !HostNamesServer(request.Header("Host"), listening_)) {
        Refuse(response, 403, "Refused: the request's Host does not name this server.", api);
        return false;
    }
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") {
        Refuse(response, 405, "Refused: the console takes GET and POST only.", api);
        return false;
    }
    if (api ? !ApiTokenGiven(request) : !PageTokenGiven(request, response)) {
        Refuse(response, 401,
               "Refused: this needs the console's token. Open the address with ?token= that 'vrdx4ctl serve' "
               "printed.",
               api);
        return false;
    }
    // GET and HEAD skip the checks below, so no route for them may change anything.
    if (request.method == "POST") {
        if (request.HeaderCount("Origin") != 1 || !OriginIsPage(request.Header("Origin"), request.Header("Host"))) {
            Refuse(response, 403,
                   "Refused: a request that changes anything must come from the console's own page (its Origin); "
                   "nothing was written.",
                   api);
            return false;
        }
        if (!IsJsonMediaType(request.Header("Content-Type"))) {
            Refuse(response, 415, "Refused: the console takes JSON bodies only; nothing was written.", api);
            return false;
        }
    }
    return true;
}

// The API takes the token in an Authorization header only, which no other site's page can make a
// browser send.
bool Guard::ApiTokenGiven(const Request& request) const {
    if (request.HeaderCount("Authorization") != 1) return false;
    // Kept in a named variable because the token is a view into it.
    const std::string authorization = request.Header("Authorization");
    const auto token = BearerToken(authorization);
    return token && SecretsEqual(*token, token_);
}

// The page takes it once in the address; then a cookie of its own (not the token) lets the page
// and its scripts load, in this browser only and only from this server's pages.
bool Guard::PageTokenGiven(const Request& request, Response& response) const {
    if (request.HasParam("token") && SecretsEqual(request.Param("token"), token_)) {
        // The cookie carries pageKey_, which ApiTokenGiven does not accept: it opens pages, not
        // the API. With no expiry given, it lasts for the browser's session.
        response.SetHeader("Set-Cookie", fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict", cookie_, pageKey_));
        return true;
    }
    for (const std::string_view header : request.HeaderValues("Cookie")) {
        const auto key = CookieValue(header, cookie_);
        if (key && SecretsEqual(*key, pageKey_)) return true;
    }
    return false;
}

}  // namespace vrdx4ctl::serve
