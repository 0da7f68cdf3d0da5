#pragma once

// The API routes of the unit's settings (arm, zero calibration, sensor mode, gain, front range,
// presence sensor) and of a restore's preview. Each is a plain function from the request's body
// to the JSON answer; AddSettingsRoutes puts them on the router through the API's adapter.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vrdx4ctl::serve {

class Console;

struct SettingsRoute {
    const char* method;  // "GET" or "POST"
    const char* path;
    std::function<nlohmann::json(Console& console, const std::string& body)> run;
};
const std::vector<SettingsRoute>& SettingsRoutes();

class Router;

void AddSettingsRoutes(Router& router, Console& console);

}  // namespace vrdx4ctl::serve
