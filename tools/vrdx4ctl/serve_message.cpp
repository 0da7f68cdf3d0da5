/*
 * Holds the request and response operations that the checks and routes share. SetTarget splits a
 * raw target into a decoded path and parameters, and the lookups then search those and the
 * headers. Header names are compared without regard to case, parameter names exactly. Refuse
 * writes an error as JSON for the API and as plain text for a page.
 */
#include "serve_message.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "serve_failure.h"

namespace vrdx4ctl::serve {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends returns false for different lengths instead of reading
    // past the shorter name.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoded; in a query, '+' is a space too.
std::string Decode(std::string_view text, bool query) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // An incomplete or invalid escape stays as it is, so "100%" is unchanged. "%41" gives 4 *
        // 16 + 1 = 65, which is 'A'. One pass only: "%2541" becomes "%41" and is not decoded
        // again.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += query && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Null means absent, which a field with an empty value is not. The pointer is into fields.
const std::string* Find(const NamedValues& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (SameName(key, name)) return &value;
    }
    return nullptr;
}

}  // namespace

size_t Request::HeaderCount(std::string_view name) const { return HeaderValues(name).size(); }

// An absent header and an empty one both give an empty string; HeaderCount tells them apart.
std::string Request::Header(std::string_view name) const {
    const std::string* value = Find(headers, name);
    return value ? *value : std::string();
}

// The views point into headers, so they hold only while the request and its headers stay
// unchanged.
std::vector<std::string_view> Request::HeaderValues(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) values.push_back(value);
    }
    return values;
}

bool Request::HasParam(std::string_view name) const {
    return std::any_of(params.begin(), params.end(), [&](const auto& param) { return param.first == name; });
}

std::string Request::Param(std::string_view name) const {
    for (const auto& [key, value] : params) {
        if (key == name) return value;
    }
    return {};
}

void SetTarget(Request& request, std::string target) {
    const size_t question = target.find('?');
    // Split first, decoded after, so that escaped separators stay data: "/a%3Fb?x=1%262" gives the
    // path "/a?b" and x = "1&2". Without a '?', substr takes the whole target.
    request.path = Decode(std::string_view(target).substr(0, question), false);
    request.params.clear();
    if (question != std::string::npos) {
        std::string_view query = std::string_view(target).substr(question + 1);
        while (!query.empty()) {
            const size_t end = query.find('&');
            const std::string_view pair = query.substr(0, end);
            const size_t equals = pair.find('=');
            // Skips the empty pieces of "a=1&&b=2"; a name without '=' is kept, with an empty
            // value.
            if (!pair.empty()) {
                request.params.emplace_back(Decode(pair.substr(0, equals), true),
                                            equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
            }
            if (end == std::string_view::npos) break;
            query.remove_prefix(end + 1);
        }
    }
    // Moved last, because the views above point into target.
    request.target = std::move(target);
}

void Response::SetHeader(std::string name, std::string value) {
    // Replaces each earlier header of that name, so a response carries one Set-Cookie at most when
    // set this way. It must come before the move of name below.
    std::erase_if(headers, [&](const auto& header) { return SameName(header.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

void Response::SetBody(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

void Refuse(Response& response, int status, const std::string& message, bool api) {
    response.status = status;
    response.close = true;
    if (api) {
        response.SetBody(nlohmann::json{{"error", FailureJson(message)}}.dump(), "application/json");
    } else {
        response.SetBody(message + "\n", "text/plain; charset=utf-8");
    }
}

void RefuseWithStatus(Response& response, int status, bool api) {
    Refuse(response, status, fmt::format("The request was refused (HTTP status {}).", status), api);
}

}  // namespace vrdx4ctl::serve
