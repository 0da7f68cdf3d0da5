/*
 * Turns the JSON body of an API request into typed values, and refuses the request at the first
 * field found wrong. Constructing a Fields parses the body and rejects unknown keys; each reader
 * then checks its own field when it is called, so a known field that no reader asks for is not
 * checked for its type. The refusals are CommandErrors with kExitUsage. ReadRestoreRequest puts
 * these steps together for a restore.
 */
#include "serve_fields.h"

#include <fmt/format.h>

namespace vrdx4ctl::serve {

using nlohmann::json;

namespace {

// The longest file name of a backup that the messages repeat.
constexpr size_t kLongestFileName = 120;

// A file name as the page names the upload: printable, without control characters.
std::string SourceName(const std::string& fileName) {
    // The cast keeps UTF-8 names usable: where char is signed, the byte 0xC3 would be -61 and
    // count as a control character, while as unsigned it is 195 and passes.
    for (const char c : fileName) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the backup";
    }
    return fileName.empty() ? "the backup" : fileName;
}

}  // namespace

Fields::Fields(const std::string& body, const std::set<std::string>& known) {
    try {
        body_ = json::parse(body);
    } catch (const json::parse_error&) {
        throw CommandError(kExitUsage, "The request's body is not valid JSON; nothing was written.");
    }
    if (!body_.is_object()) throw CommandError(kExitUsage, "The request's body must be a JSON object.");
    for (const auto& [key, value] : body_.items()) {
        if (!known.contains(key)) throw Problem(key.c_str(), "is not one that this request takes");
    }
}

// An empty allowed set means that any text will do, the empty one included.
std::string Fields::Text(const char* key, const std::set<std::string>& allowed) const {
    const json& value = Required(key);
    if (!value.is_string()) throw Problem(key, "must be a text");
    const auto text = value.get<std::string>();
    if (!allowed.empty() && !allowed.contains(text)) {
        std::string values;
        for (const auto& value : allowed) values += (values.empty() ? "" : ", ") + value;
        throw Problem(key, fmt::format("must be one of {}", values));
    }
    return text;
}

std::string Fields::OptionalText(const char* key, size_t longest) const {
    if (!body_.contains(key)) return {};
    const json& value = body_.at(key);
    // Only a missing key gives the empty default; an explicit null is present but not a string,
    // and is refused.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > longest) {
        throw Problem(key, fmt::format("must be a text of at most {} characters", longest));
    }
    return value.get<std::string>();
}

bool Fields::Flag(const char* key) const {
    if (!body_.contains(key)) return false;
    if (!body_.at(key).is_boolean()) throw Problem(key, "must be true or false");
    return body_.at(key).get<bool>();
}

int32_t Fields::Integer(const char* key, int32_t low, int32_t high) const {
    const json& value = Required(key);
    // Compared as int64_t before narrowing, so 4294967297 is refused rather than becoming 1. A
    // number written 3.0 is a float to the parser and is refused too.
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
        throw Problem(key, fmt::format("must be a whole number from {} to {}", low, high));
    }
    return value.get<int32_t>();
}

// The reference points into body_, so it must not outlive this Fields.
const json& Fields::Required(const char* key) const {
    if (!body_.contains(key)) throw Problem(key, "is missing");
    return body_.at(key);
}

// Builds the error without throwing it; the caller writes the throw.
CommandError Fields::Problem(const char* key, const std::string& what) {
    return CommandError(kExitUsage, fmt::format("The request's field {} {}; nothing was written.", key, what));
}

RestoreRequest ReadRestoreRequest(const std::string& body) {
    // Each key read below must also be in this list, or requests that carry it are refused.
    const Fields fields(body, {"backup", "fileName", "factory", "anyUnit", "switchMode"});
    RestoreRequest request{fields.Text("backup"), SourceName(fields.OptionalText("fileName", kLongestFileName)), {}};
    request.options.factory = fields.Flag("factory");
    request.options.anyUnit = fields.Flag("anyUnit");
    request.options.switchMode = fields.Flag("switchMode");
    request.options.skipUnwritable = true;
    return request;
}

}  // namespace vrdx4ctl::serve
