#include "serve_routes.h"

#include <httplib.h>

#include <functional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "serve_console.h"
#include "serve_diagram.h"
#include "serve_failure.h"
#include "serve_fields.h"
#include "serve_settings_routes.h"

namespace vrdx4ctl::serve {
namespace {

using nlohmann::json;

void SendJson(httplib::Response& response, int status, const json& value) {
    response.status = status;
    response.set_content(value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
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
                    const RestoreRequest restore = ReadRestoreRequest(request.body);
                    return console.Restore(restore.backup, restore.source, restore.options);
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
    AddSettingsRoutes(server, console, Api);
}

}  // namespace vrdx4ctl::serve
