#pragma once

// The API routes of the unit's settings (arm, zero calibration, sensor mode, gain, front range,
// presence sensor) and of a restore's preview. Each is a plain function from the request's body
// to the JSON answer; AddSettingsRoutes puts them on the server through the API's adapter.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vrdx4ctl::serve {

class Console;

struct SettingsRoute {
    const char* method;  // "GET" or "POST"
    const char* path;
    std::function<nlohmann::json(Console& console, const std::string& body)> run;
};
const std::vector<SettingsRoute>& SettingsRoutes();

// The adapter of the API's handlers: failures sent as {"error": ...} with their HTTP status.
using JsonHandler = std::function<nlohmann::json(const httplib::Request&)>;
using ApiAdapter = std::function<std::function<void(const httplib::Request&, httplib::Response&)>(JsonHandler)>;

void AddSettingsRoutes(httplib::Server& server, Console& console, const ApiAdapter& api);

}  // namespace vrdx4ctl::serve
