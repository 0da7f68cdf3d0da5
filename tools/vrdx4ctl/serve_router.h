#pragma once

// The console's routes: a method and an exact path to a handler. A handler of Get or Post runs on
// one of the server's worker threads, so it may call the unit (through Console) and take as long
// as the unit does; a handler of GetInline runs on the thread that serves every connection and
// must never wait (built-in files, data computed once, state kept apart from the unit's lock).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serve_message.h"

namespace vrdx4ctl::serve {

using Handler = std::function<void(const Request&, Response&)>;

class Router {
public:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
        bool onWorker = true;
    };

    void Get(std::string path, Handler handler);
    void Post(std::string path, Handler handler);
    void GetInline(std::string path, Handler handler);
    // Every GET that no route names (the page's files), inline.
    void GetOtherInline(Handler handler);

    // The route of a request (HEAD takes GET's), or null.
    const Route* Find(std::string_view method, std::string_view path) const;

private:
    void Add(std::string method, std::string path, Handler handler, bool onWorker);

    std::vector<Route> routes_;
    std::optional<Route> other_;
};

}  // namespace vrdx4ctl::serve
