#include "serve_routes.h"

#include <httplib.h>

#include <functional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "serve_console.h"
#include "serve_diagram.h"
#include "serve_failure.h"

namespace vrdx4ctl::serve {
namespace {

using nlohmann::json;

// The longest file name of a backup that the messages repeat.
constexpr size_t kLongestFileName = 120;

void SendJson(httplib::Response& response, int status, const json& value) {
    response.status = status;
    response.set_content(value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// The fields of a request body: only the known ones, each of its type.
class Fields {
public:
    Fields(const httplib::Request& request, const std::set<std::string>& known) {
        try {
            body_ = json::parse(request.body);
        } catch (const json::parse_error&) {
            throw CommandError(kExitUsage, "The request's body is not valid JSON; nothing was written.");
        }
        if (!body_.is_object()) throw CommandError(kExitUsage, "The request's body must be a JSON object.");
        for (const auto& [key, value] : body_.items()) {
            if (!known.contains(key)) throw Problem(key.c_str(), "is not one that this request takes");
        }
    }

    std::string Text(const char* key, const std::set<std::string>& allowed = {}) const {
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
    std::string OptionalText(const char* key, size_t longest) const {
        if (!body_.contains(key)) return {};
        const json& value = body_.at(key);
        if (!value.is_string() || value.get_ref<const std::string&>().size() > longest) {
            throw Problem(key, fmt::format("must be a text of at most {} characters", longest));
        }
        return value.get<std::string>();
    }
    bool Flag(const char* key) const {
        if (!body_.contains(key)) return false;
        if (!body_.at(key).is_boolean()) throw Problem(key, "must be true or false");
        return body_.at(key).get<bool>();
    }
    int32_t Integer(const char* key, int32_t low, int32_t high) const {
        const json& value = Required(key);
        if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
            throw Problem(key, fmt::format("must be a whole number from {} to {}", low, high));
        }
        return value.get<int32_t>();
    }
    const json& Value(const char* key) const { return Required(key); }

private:
    const json& Required(const char* key) const {
        if (!body_.contains(key)) throw Problem(key, "is missing");
        return body_.at(key);
    }
    static CommandError Problem(const char* key, const std::string& what) {
        return CommandError(kExitUsage, fmt::format("The request's field {} {}; nothing was written.", key, what));
    }

    json body_;
};

// A file name as the page names the upload: printable, without control characters.
std::string SourceName(const std::string& fileName) {
    for (const char c : fileName) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the backup";
    }
    return fileName.empty() ? "the backup" : fileName;
}

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// A handler whose failures go to the page as {"error": ...} with their HTTP status.
Handler Api(std::function<json(const httplib::Request&)> handle) {
    return [handle = std::move(handle)](const httplib::Request& request, httplib::Response& response) {
        try {
            SendJson(response, 200, handle(request));
        } catch (const CommandError& error) {
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        } catch (const std::exception& error) {
            SendJson(response, 500, {{"error", FailureJson(error.what())}});
        }
    };
}

}  // namespace

void AddApiRoutes(httplib::Server& server, Console& console) {
    static const json diagram = DiagramJson();
    server.Get("/api/diagram", Api([](const httplib::Request&) { return diagram; }));
    server.Get("/api/units", Api([&console](const httplib::Request&) { return console.Units(); }));
    server.Post("/api/units/search", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {"transport"});
                    return console.Search(fields.Text("transport", {"all", "monitor", "serial"}));
                }));
    server.Post("/api/units/choose", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {"handle"});
                    return console.Choose(fields.Integer("handle", 0, 999));
                }));
    server.Get("/api/status", Api([&console](const httplib::Request&) { return console.Status(); }));
    server.Post("/api/control", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {"action"});
                    return console.Control(fields.Text("action", {"take", "release", "force"}));
                }));
    server.Post("/api/reading", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {});
                    return console.Reading();
                }));
    server.Get("/api/datasets", Api([&console](const httplib::Request&) { return console.DataSets(); }));
    server.Post("/api/datasets/user", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {"set"});
                    return console.WriteUserSet(fields.Value("set"));
                }));
    server.Post("/api/restore", Api([&console](const httplib::Request& request) {
                    const Fields fields(request, {"backup", "fileName", "factory", "anyUnit", "switchMode"});
                    dataset::ImportOptions options;
                    options.factory = fields.Flag("factory");
                    options.anyUnit = fields.Flag("anyUnit");
                    options.switchMode = fields.Flag("switchMode");
                    // The console leaves calibration data it cannot write as the unit holds it, and says so.
                    options.skipUnwritable = true;
                    return console.Restore(fields.Text("backup"),
                                           SourceName(fields.OptionalText("fileName", kLongestFileName)), options);
                }));
    server.Get("/api/progress", Api([&console](const httplib::Request&) { return console.Progress(); }));
    server.Get("/api/backup", [&console](const httplib::Request&, httplib::Response& response) {
        try {
            const Backup backup = console.TakeBackup();
            response.set_header("Content-Disposition", fmt::format("attachment; filename=\"{}\"", backup.fileName));
            response.set_content(backup.text, "application/json");
        } catch (const CommandError& error) {
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        }
    });
}

}  // namespace vrdx4ctl::serve
