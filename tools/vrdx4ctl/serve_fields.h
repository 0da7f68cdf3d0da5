#pragma once

// The fields of an API request's JSON body: only the known ones, each of its type, checked before
// anything reaches the unit. A field that is not right is a usage failure that names it.
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "context.h"
#include "dataset_import.h"

namespace vrdx4ctl::serve {

class Fields {
public:
    Fields(const std::string& body, const std::set<std::string>& known);
    // A request of the HTTP server, by its body.
    template <class Request>
    requires requires(const Request& request) { request.body; }
    Fields(const Request& request, const std::set<std::string>& known) : Fields(request.body, known) {}

    bool Has(const char* key) const { return body_.contains(key); }
    std::string Text(const char* key, const std::set<std::string>& allowed = {}) const;
    std::string OptionalText(const char* key, size_t longest) const;
    bool Flag(const char* key) const;
    int32_t Integer(const char* key, int32_t low, int32_t high) const;
    const nlohmann::json& Value(const char* key) const { return Required(key); }

    // "The request's field KEY WHAT; nothing was written."
    static CommandError Problem(const char* key, const std::string& what);

private:
    const nlohmann::json& Required(const char* key) const;

    nlohmann::json body_;
};

// A restore's request (and its preview's): the backup's text, its file's name for the messages,
// the options. The console leaves calibration data it cannot write as the unit holds it.
struct RestoreRequest {
    std::string backup;
    std::string source;
    dataset::ImportOptions options;
};
RestoreRequest ReadRestoreRequest(const std::string& body);

}  // namespace vrdx4ctl::serve
