#include "serve_routes.h"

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

void SendJson(Response& response, int status, const json& value) {
    response.status = status;
    response.SetBody(value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// The fields of a request body: only the known ones, each of its type.
class Fields {
public:
    Fields(const Request& request, const std::set<std::string>& known) {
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

}  // namespace

Handler Api(std::function<json(const Request&)> handle) {
    return [handle = std::move(handle)](const Request& request, Response& response) {
        try {
            SendJson(response, 200, handle(request));
        } catch (const CommandError& error) {
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        } catch (const std::exception& error) {
            SendJson(response, 500, {{"error", FailureJson(error.what())}});
        }
    };
}

void AddApiRoutes(Router& router, Console& console) {
    static const json diagram = DiagramJson();
    router.GetInline("/api/diagram", Api([](const Request&) { return diagram; }));
    router.Get("/api/units", Api([&console](const Request&) { return console.Units(); }));
    router.Post("/api/units/search", Api([&console](const Request& request) {
                    const Fields fields(request, {"transport"});
                    return console.Search(fields.Text("transport", {"all", "monitor", "serial"}));
                }));
    router.Post("/api/units/choose", Api([&console](const Request& request) {
                    const Fields fields(request, {"handle"});
                    return console.Choose(fields.Integer("handle", 0, 999));
                }));
    router.Get("/api/status", Api([&console](const Request&) { return console.Status(); }));
    router.Post("/api/control", Api([&console](const Request& request) {
                    const Fields fields(request, {"action"});
                    return console.Control(fields.Text("action", {"take", "release", "force"}));
                }));
    router.Post("/api/reading", Api([&console](const Request& request) {
                    const Fields fields(request, {});
                    return console.Reading();
                }));
    router.Get("/api/datasets", Api([&console](const Request&) { return console.DataSets(); }));
    router.Post("/api/datasets/user", Api([&console](const Request& request) {
                    const Fields fields(request, {"set"});
                    return console.WriteUserSet(fields.Value("set"));
                }));
    router.Post("/api/restore", Api([&console](const Request& request) {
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
    router.GetInline("/api/progress", Api([&console](const Request&) { return console.Progress(); }));
    router.Get("/api/backup", [&console](const Request&, Response& response) {
        try {
            const Backup backup = console.TakeBackup();
            response.SetHeader("Content-Disposition", fmt::format("attachment; filename=\"{}\"", backup.fileName));
            response.SetBody(backup.text, "application/json");
        } catch (const CommandError& error) {
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        }
    });
}

}  // namespace vrdx4ctl::serve
