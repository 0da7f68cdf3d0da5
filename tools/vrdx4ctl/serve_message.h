#pragma once

// The console's own request and response, apart from the HTTP library: what the checks and the
// routes read and write.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrdx4ctl::serve {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;  // "GET", "HEAD", "POST", ...
    std::string target;  // as sent: the path with its query
    std::string path;    // decoded, without the query
    NamedValues params;       // the query's, decoded
    NamedValues headers;      // as sent, in their order
    std::string body;

    // Header names are compared without regard to case.
    size_t HeaderCount(std::string_view name) const;
    // The first header of that name, or "".
    std::string Header(std::string_view name) const;
    std::vector<std::string_view> HeaderValues(std::string_view name) const;
    bool HasParam(std::string_view name) const;
    std::string Param(std::string_view name) const;
    bool IsApi() const { return path.starts_with("/api/"); }
};

// Splits a request target into its decoded path and query parameters.
void SetTarget(Request& request, std::string target);

struct Response {
    int status = 200;
    NamedValues headers;
    std::string contentType;
    std::string body;
    bool close = false;  // ends the connection after this answer

    void SetHeader(std::string name, std::string value);
    void SetBody(std::string content, std::string type);
};

// A refusal's message: as the API's {"error": ...} for the page's scripts, as text otherwise; the
// connection ends after it (a body that was not read must not be taken for a request).
void Refuse(Response& response, int status, const std::string& message, bool api);
// The refusal for a status that says all there is to say ("The request was refused (HTTP status 404).").
void RefuseWithStatus(Response& response, int status, bool api);

}  // namespace vrdx4ctl::serve
