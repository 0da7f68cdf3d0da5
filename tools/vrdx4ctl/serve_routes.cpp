/*
 * Binds the paths of the JSON API to calls on the console. A request's body goes through Fields or
 * ReadRestoreRequest first, the console is called with the values taken from it, and Api writes
 * the JSON that comes back, or the exception, into the response. The backup route writes its
 * response itself because it answers with a file. The handlers keep a reference to the console, so
 * it must outlive the router.
 */
#include "serve_routes.h"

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

// The replace handler puts U+FFFD in place of bytes that are not valid UTF-8. With the default
// handler dump would throw on them, and an error message with such bytes could not be sent at all.
void SendJson(Response& response, int status, const json& value) {
    response.status = status;
    response.SetBody(value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

}  // namespace

// The response is not touched until handle has returned or thrown, so a failure never leaves half
// of a success behind.
Handler Api(std::function<json(const Request&)> handle) {
    return [handle = std::move(handle)](const Request& request, Response& response) {
        try {
            SendJson(response, 200, handle(request));
        } catch (const CommandError& error) {
            // A CommandError carries a status that picks the HTTP one, so it is caught ahead of
            // the general clause, which has only a message and answers 500.
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        } catch (const std::exception& error) {
            SendJson(response, 500, {{"error", FailureJson(error.what())}});
        }
    };
}

void AddApiRoutes(Router& router, Console& console) {
    // Computed once, on the first call of this function, so that the inline handler below only
    // copies it and does not hold up the connections' thread.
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
                    // No field is read: the object is built for its check of the body, against an
                    // empty list of names.
                    const Fields fields(request, {});
                    return console.Reading();
                }));
    router.Get("/api/datasets", Api([&console](const Request&) { return console.DataSets(); }));
    router.Post("/api/datasets/user", Api([&console](const Request& request) {
                    const Fields fields(request, {"set"});
                    return console.WriteUserSet(fields.Value("set"));
                }));
    router.Post("/api/restore", Api([&console](const Request& request) {
                    const RestoreRequest restore = ReadRestoreRequest(request.body);
                    return console.Restore(restore.backup, restore.source, restore.options);
                }));
    // Runs inline, so it needs no free worker and can answer while the workers are busy with long
    // commands. Progress must therefore not wait for the unit.
    router.GetInline("/api/progress", Api([&console](const Request&) { return console.Progress(); }));
    router.Get("/api/backup", [&console](const Request&, Response& response) {
        try {
            // Taken before any header is set, so that a failure's JSON answer does not carry the
            // attachment header and get saved as a file.
            const Backup backup = console.TakeBackup();
            response.SetHeader("Content-Disposition", fmt::format("attachment; filename=\"{}\"", backup.fileName));
            response.SetBody(backup.text, "application/json");
        } catch (const CommandError& error) {
            SendJson(response, HttpStatusFor(error.status()), {{"error", FailureJson(error)}});
        }
    });
    AddSettingsRoutes(router, console);
}

}  // namespace vrdx4ctl::serve
