// vrdx4ctl serve as a process, reached over loopback the way a browser, a script or another web
// site would reach it: every request that it must refuse is refused, and the monitor library's
// trace (LIBMCTRL_TRACE) shows that nothing reached the simulated unit for it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"

namespace {

using vrdx4::test::ChildProcess;
using vrdx4::test::CleanEnvironment;
using vrdx4::test::ReadWholeFile;

// Runs the tool's console against a simulated unit and talks to it in hand-built HTTP/1.1. The
// fixture starts the server, learns its port and token from its output and fetches one backup,
// from which the restore bodies are made. Send completes a request with the headers that a
// well-behaved page would give, applies what the case changes and passes the text to Exchange,
// which uses a new connection for it. The tests judge an answer by its status and text, and by
// whether the count of writes in the trace grew meanwhile. The last test needs no fixture: its
// processes must end by themselves.
struct Response {
    // Stays 0 when the connection fails or the answer has no complete header block. No case
    // expects 0, so such a failure shows up in the status comparison.
    int status = 0;
    std::string headers;
    std::string body;
};

// One request on a connection of its own; the server ends the connection after its answer.
Response Exchange(int port, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    // The limit holds for each recv, not for the exchange as a whole. If the server kept the
    // connection open, recv would fail after ten silent seconds and the text received so far would
    // still be parsed.
    timeval limit{10, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Response response;
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return response;
    }
    // send may take only a part of the text, so the loop goes on from the first byte not yet
    // taken.
    for (size_t sent = 0; sent < request.size();) {
        // Without MSG_NOSIGNAL, sending on a connection that the server has already closed would
        // raise SIGPIPE and end the whole test program. With it send returns -1, the loop stops,
        // and the answer can still be read.
        const ssize_t count = send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;  // a refusal may end the connection before the body is sent
        sent += static_cast<size_t>(count);
    }
    std::string text;
    char buffer[4096];
    // Reads until the server closes the connection and does not look at Content-Length. This
    // relies on the "Connection: close" header that Send puts in by default.
    for (ssize_t count; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, count);
    close(connection);
    const size_t end = text.find("\r\n\r\n");
    if (text.size() < 12 || end == std::string::npos) return response;
    // "HTTP/1.1 " is 9 characters, so in "HTTP/1.1 403 Forbidden" the three from index 9 are
    // "403". The check for at least 12 characters above makes sure that all three are there.
    response.status = std::stoi(text.substr(9, 3));
    // The status line is kept as part of the headers; the blank line that ends them belongs to
    // neither headers nor body.
    response.headers = text.substr(0, end);
    response.body = text.substr(end + 4);
    return response;
}

// A request's parts; a header whose value is nullopt is left out.
struct Request {
    using Headers = std::map<std::string, std::optional<std::string>>;
    // Lets a case write only the leading parts in braces, as in {"GET", "/api/settings"}. The
    // parameters hide the members of the same name, so each std::move takes from the parameter.
    Request(std::string method, std::string path, Headers headers = {}, std::string body = {},
            std::vector<std::string> extraHeaders = {})
        : method(std::move(method)),
          path(std::move(path)),
          headers(std::move(headers)),
          body(std::move(body)),
          extraHeaders(std::move(extraHeaders)) {}

    std::string method;
    std::string path;
    // Names are compared with their case, so a case must spell "Host" or "Origin" as Send does to
    // replace the default; "host" would go out as a second header.
    Headers headers;
    std::string body;
    // The map holds each name once, so a repeated header, such as the second Host, has to be given
    // here.
    std::vector<std::string> extraHeaders;  // "Name: value", sent as they are, after the others
};

// Every test gets a server, a state directory and a trace of its own, so settings changed or data
// restored in one test are not seen by the next.
class ServeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test programs that run at the same time, the counter the
        // tests within one program.
        directory_ =
            ::testing::TempDir() + "vrdx4ctl-serve-" + std::to_string(getpid()) + "-" + std::to_string(counter_++);
        std::filesystem::create_directories(directory_);
        trace_ = directory_ + "/trace";
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The argument
        // list names its vector type because make_unique cannot deduce one from bare braces.
        server_ = std::make_unique<ChildProcess>(
            VRDX4CTL, std::vector<std::string>{"--simulate", "serve", "--listen", "127.0.0.1:0"},
            CleanEnvironment({"XDG_STATE_HOME=" + directory_, "LIBMCTRL_TRACE=" + trace_}));
        // Nothing can be sent before the address is printed, since port and token are known only
        // from it. A failed ASSERT here ends SetUp; the test body is then skipped, but TearDown
        // still stops the server.
        ASSERT_TRUE(server_->WaitForOutput("?token=", std::chrono::seconds(20))) << server_->Err();
        std::smatch found;
        // Kept in a variable because the match results point into the searched string and are read
        // after the search.
        const std::string out = server_->Out();
        ASSERT_TRUE(std::regex_search(out, found, std::regex(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64}))")))
            << out;
        port_ = std::stoi(found[1]);
        token_ = found[2];
        // This request also proves that the token and port just read are the right ones, before a
        // test relies on them for its refusals.
        const Response backup = Send({"GET", "/api/backup"});
        ASSERT_EQ(backup.status, 200) << backup.body;
        backup_ = backup.body;
    }

    void TearDown() override {
        if (!server_) return;
        // Each test thus also checks that SIGTERM leads to an orderly exit with status 0. The
        // directory is removed only after the wait, because the running server has its state and
        // trace there.
        server_->Signal(SIGTERM);
        EXPECT_EQ(server_->Wait(std::chrono::seconds(20)), 0) << server_->Err();
        std::filesystem::remove_all(directory_);
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

    // The request as the console's own page sends it, with the headers the case changes.
    Response Send(Request request) const {
        std::map<std::string, std::optional<std::string>> headers = {
            {"Host", Host()},
            {"Authorization", "Bearer " + token_},
            {"Connection", "close"},
        };
        // Only a POST gets an Origin and a content type by default; the GET and PUT requests go
        // without both.
        if (request.method == "POST") {
            headers["Origin"] = "http://" + Host();
            headers["Content-Type"] = "application/json";
        }
        // Assignment replaces a default or adds a new header. A nullopt replaces the default too,
        // and the loop below then writes no line for it: {"Authorization", std::nullopt} sends the
        // request without a token.
        for (const auto& [name, value] : request.headers) headers[name] = value;
        std::string text = request.method + " " + request.path + " HTTP/1.1\r\n";
        for (const auto& [name, value] : headers) {
            if (value) text += name + ": " + *value + "\r\n";
        }
        for (const auto& header : request.extraHeaders) text += header + "\r\n";
        // Taken from the real size of the body, so the oversized restore announces its true
        // length.
        if (request.method == "POST") text += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
        return Exchange(port_, text + "\r\n" + request.body);
    }

    // Writes that reached the unit so far: the monitor library's feature-array writes.
    size_t Writes() const {
        // The trace is read from its start each time, so the result is a total since the server
        // started. Only the difference between two calls says anything about the requests between
        // them.
        const std::string trace = ReadWholeFile(trace_);
        size_t count = 0;
        for (size_t at = trace.find("DvSetFeatureArray"); at != std::string::npos;
             at = trace.find("DvSetFeatureArray", at + 1)) {
            ++count;
        }
        return count;
    }

    // The body of a restore of this unit's backup, changed by change.
    std::string Restore(const std::function<void(nlohmann::json&)>& change = {}) const {
        // Parsed anew on each call, so a change made for one case does not reach backup_ or
        // another case.
        nlohmann::json file = nlohmann::json::parse(backup_);
        // Calling an empty std::function would throw, hence the test for the default argument.
        if (change) change(file);
        // The backup travels as a string inside the request's JSON, not as a nested object. A
        // damaged file can therefore sit in a well-formed request, which is how the truncated
        // backup gets past the parsing of the request itself.
        return nlohmann::json{{"backup", file.dump(2)}, {"fileName", "backup.json"}}.dump();
    }

    std::string directory_;
    std::string trace_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
    std::string token_;
    std::string backup_;
    static inline int counter_ = 0;
};

TEST_F(ServeTest, RefusesEveryRequestItMustAndWritesNothingForIt) {
    // It has the length and the alphabet of a real token, so it cannot be refused for its form,
    // only for its value.
    const std::string otherToken(64, 'a');
    // The cut loses at least the closing brace of the outermost object, so what is left can never
    // parse.
    const std::string half = backup_.substr(0, backup_.size() / 2);
    nlohmann::json user = nlohmann::json::parse(backup_)["user"];
    user["gamma"] = 1e9;
    const std::string badUserSet = nlohmann::json{{"set", user}}.dump();
    // A case departs from an acceptable request in the one respect it names, so the status points
    // to the check that refused it. The rebinding case changes two headers on purpose: Host and
    // Origin carry the same foreign name and agree with each other, so comparing them would find
    // nothing, and the refusal has to come from the Host itself.
    const struct {
        const char* what;
        // Built with the table, before the first case is sent. The oversized body gains 300 * 1024
        // = 307200 spaces, above the limit of 256 KiB = 262144 bytes. The factory case inserts its
        // field at index 1, just behind the opening brace, giving {"factory": true, "backup":
        // ...}.
        Request request;
        int status;
        const char* says;
    } cases[] = {
        {"no token", {"POST", "/api/restore", {{"Authorization", std::nullopt}}, Restore()}, 401, "token"},
        {"another token", {"POST", "/api/restore", {{"Authorization", "Bearer " + otherToken}}, Restore()}, 401, ""},
        {"a part of the token",
         {"POST", "/api/restore", {{"Authorization", "Bearer " + token_.substr(0, 32)}}, Restore()},
         401,
         ""},
        {"the token in the address, not the header",
         {"POST", "/api/restore?token=" + token_, {{"Authorization", std::nullopt}}, Restore()},
         401,
         ""},
        {"the token as a cookie",
         {"POST", "/api/reading", {{"Authorization", std::nullopt}, {"Cookie", "t=" + token_}}, "{}"},
         401,
         ""},
        {"another site's Origin",
         {"POST", "/api/restore", {{"Origin", "http://evil.example"}}, Restore()},
         403,
         "Origin"},
        {"no Origin", {"POST", "/api/restore", {{"Origin", std::nullopt}}, Restore()}, 403, "Origin"},
        {"the Origin of another port", {"POST", "/api/reading", {{"Origin", "http://127.0.0.1:1"}}, "{}"}, 403, ""},
        {"the Origin null", {"POST", "/api/reading", {{"Origin", "null"}}, "{}"}, 403, ""},
        {"a Host of another name (DNS rebinding)",
         {"POST",
          "/api/restore",
          {{"Host", "evil.example:" + std::to_string(port_)},
           {"Origin", "http://evil.example:" + std::to_string(port_)}},
          Restore()},
         403,
         "Host"},
        {"a Host of another port", {"POST", "/api/reading", {{"Host", "localhost:1"}}, "{}"}, 403, "Host"},
        {"two Host headers", {"POST", "/api/reading", {}, "{}", {"Host: evil.example"}}, 403, "Host"},
        {"a body that is not JSON", {"POST", "/api/reading", {{"Content-Type", "text/plain"}}, "{}"}, 415, "JSON"},
        {"a form",
         {"POST", "/api/control", {{"Content-Type", "application/x-www-form-urlencoded"}}, "action=take"},
         415,
         ""},
        {"a body too large",
         {"POST", "/api/restore", {}, Restore([](nlohmann::json& f) { f["padding"] = std::string(300 * 1024, ' '); })},
         413,
         "256 KiB"},
        {"malformed JSON", {"POST", "/api/restore", {}, R"({"backup": )"}, 400, "not valid JSON"},
        {"a body that is not an object", {"POST", "/api/reading", {}, "[]"}, 400, "object"},
        {"a field it does not take", {"POST", "/api/restore", {}, R"({"backup": "{}", "force": true})"}, 400, "force"},
        {"a truncated backup",
         {"POST", "/api/restore", {}, nlohmann::json{{"backup", half}, {"fileName", "half.json"}}.dump()},
         400,
         "half.json is not valid JSON (truncated or damaged?)"},
        {"a backup of another format version",
         {"POST", "/api/restore", {}, Restore([](nlohmann::json& f) { f["version"] = 2; })},
         400,
         "format version 2"},
        {"a backup with a value its record cannot hold",
         {"POST", "/api/restore", {}, Restore([](nlohmann::json& f) { f["user"]["gamma"] = 1e9; })},
         400,
         "user.gamma"},
        {"a backup of another unit",
         {"POST", "/api/restore", {}, Restore([](nlohmann::json& f) { f["unit"]["serial"] = "VRD99999"; })},
         400,
         "taken from unit VRD99999"},
        {"the factory set in sensor mode 0",
         {"POST", "/api/restore", {}, Restore().insert(1, R"("factory": true, )")},
         409,
         "needs sensor mode 1"},
        {"an edited user set with a value its record cannot hold",
         {"POST", "/api/datasets/user", {}, badUserSet},
         400,
         R"(the edit is not a valid user data set; nothing was written:\n  user.gamma is 1000000000)"},
        {"a method it does not take", {"PUT", "/api/control", {}, ""}, 405, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each case, so a write is blamed on the request that caused it and not
        // on those after it.
        const size_t before = Writes();
        const Response response = Send(c.request);
        EXPECT_EQ(response.status, c.status) << response.body;
        EXPECT_NE(response.body.find(c.says), std::string::npos) << response.body;
        EXPECT_EQ(Writes(), before) << "something was written to the unit";
    }
    // The same requests with every check met are taken, and do write: the trace sees writes.
    const size_t before = Writes();
    // Without this restore, the equal counts above would prove nothing: a trace that stayed empty
    // would give them too.
    const Response restored = Send({"POST", "/api/restore", {}, Restore()});
    EXPECT_EQ(restored.status, 200) << restored.body;
    EXPECT_EQ(nlohmann::json::parse(restored.body)["equal"], true) << restored.body;
    EXPECT_GT(Writes(), before);
    // Several refusals above used this same path and body with one header changed; that it
    // succeeds unchanged shows that the header was the reason.
    EXPECT_EQ(Send({"POST", "/api/reading", {}, "{}"}).status, 200);
}

// The page and its scripts: with the token in the address once, then with the cookie that it
// sets (which is not the token); without either, refused.
TEST_F(ServeTest, ThePageNeedsTheTokenOnceThenItsCookie) {
    // Drops the Authorization header that Send would add, because a browser opening an address
    // does not send one.
    const Request page{"GET", "/", {{"Authorization", std::nullopt}}};
    EXPECT_EQ(Send(page).status, 401);
    Request withToken = page;
    withToken.path = "/?token=" + token_;
    const Response first = Send(withToken);
    ASSERT_EQ(first.status, 200);
    EXPECT_NE(first.body.find("<script type=\"module\" src=\"/js/main.js\">"), std::string::npos);
    EXPECT_EQ(first.body.find(token_), std::string::npos) << "the token is not in the page";
    std::smatch cookie;
    // The group captures only name=value, without the attributes, which is the form a browser
    // sends back in its Cookie header. HttpOnly keeps the cookie from scripts, and SameSite=Strict
    // keeps it out of requests that other sites start.
    ASSERT_TRUE(
        std::regex_search(first.headers, cookie,
                          std::regex(R"(Set-Cookie: (vrdx4ctl-\d+=[0-9a-f]{64}); Path=/; HttpOnly; SameSite=Strict)")))
        << first.headers;
    EXPECT_EQ(std::string(cookie[1]).find(token_), std::string::npos);
    EXPECT_NE(first.headers.find("Content-Security-Policy: default-src 'none'; script-src 'self'"), std::string::npos);
    // The first address contains the token; without this policy the browser could pass that
    // address on in a Referer header.
    EXPECT_NE(first.headers.find("Referrer-Policy: no-referrer"), std::string::npos);

    const struct {
        const char* what;
        std::string path;
        std::optional<std::string> cookie;
        // Here nullopt means that the default Host stays, unlike in Request::Headers, where it
        // removes the header.
        std::optional<std::string> host;
        int status;
    } cases[] = {
        {"the page with its cookie", "/", cookie[1], std::nullopt, 200},
        {"a script with its cookie", "/js/main.js", cookie[1], std::nullopt, 200},
        {"a script without it", "/js/main.js", std::nullopt, std::nullopt, 401},
        {"a cookie of another value", "/", std::string(cookie[1]).substr(0, 20) + std::string(44, '0'), std::nullopt,
         401},
        {"the cookie from another Host", "/", cookie[1], "rebound.example:" + std::to_string(port_), 403},
        {"a file that is not there", "/nothing.js", cookie[1], std::nullopt, 404},
        {"the API with the cookie alone", "/api/status", cookie[1], std::nullopt, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so a cookie or Host set for one does not carry over to the
        // next.
        Request request = page;
        request.path = c.path;
        if (c.cookie) request.headers["Cookie"] = *c.cookie;
        if (c.host) request.headers["Host"] = *c.host;
        EXPECT_EQ(Send(request).status, c.status);
    }
    // The token was printed once, at the start, and nowhere else.
    const std::string out = server_->Out() + server_->Err();
    // The server has by now answered a request with the token in its address, so logging addresses
    // would raise the count above one.
    size_t printed = 0;
    for (size_t at = out.find(token_); at != std::string::npos; at = out.find(token_, at + 1)) ++printed;
    EXPECT_EQ(printed, 1u);
}

// The unit's settings through the console: the tool's own answers and refusals (as 'vrdx4ctl arm',
// 'zero-calib', 'mode', 'gain', 'range', 'presence' give them); a refused change writes nothing.
TEST_F(ServeTest, SettingsAnswerAndRefuseAsTheToolDoes) {
    // The order matters, since all cases act on one unit: the calibration succeeds because the arm
    // was just closed, and fails once the next case has opened it.
    const struct {
        const char* what;
        const char* path;
        const char* body;
        int status;
        // Compared with the undecoded body. In a raw literal \n is a backslash and an n, just as
        // JSON writes a line break inside a string.
        const char* says;
        // Does not follow from the status: the calibration with the arm open fails with 502 but is
        // sent to the unit, whereas the 400 cases are stopped before that.
        bool writes;
    } cases[] = {
        {"the arm closed", "/api/settings/arm", R"({"action":"close"})", 200, R"("text":"arm    closed\nmoves  1\n")",
         true},
        {"zero calibration with the arm closed", "/api/settings/zero-calibration", "{}", 200, "Zero calibration done.",
         true},
        {"the arm opened", "/api/settings/arm", R"({"action":"open"})", 200, R"("arm":"open")", true},
        {"zero calibration with the arm open", "/api/settings/zero-calibration", "{}", 502,
         "Zero calibration failed: VRDX4_ERR_FAIL. It needs the arm closed: 'vrdx4ctl arm close', then try again.",
         true},
        {"an arm action it does not know", "/api/settings/arm", R"({"action":"half"})", 400,
         "The request's field action must be one of close, open, status; nothing was written.", false},
        {"a gain of two flags", "/api/settings/gain", R"({"mode":1,"flags":[1,0]})", 400,
         "gain takes MODE and three flags, e.g. 'vrdx4ctl gain 1 1 1 0'", false},
        {"a gain flag of 2", "/api/settings/gain", R"({"mode":1,"flags":[1,0,2]})", 400, "field flags", false},
        {"the gain set", "/api/settings/gain", R"({"mode":1,"flags":[1,0,1]})", 200,
         R"("text":"gain mode  1\nflags      1 0 1\n")", true},
        {"sensor mode 2", "/api/settings/sensor-mode", R"({"mode":2})", 400,
         "The request's field mode must be a whole number from 0 to 1; nothing was written.", false},
        {"the sensor mode read", "/api/settings/sensor-mode", "{}", 200, R"("text":"sensor mode 0\n")", false},
        {"the front range full", "/api/settings/front-range", R"({"range":"full"})", 200,
         R"("text":"front range full\n")", true},
        {"presence mode 4", "/api/settings/presence", R"({"mode":4})", 400, "from 0 to 3", false},
        {"presence with a field it does not take", "/api/settings/presence", R"({"on":true})", 400,
         "The request's field on is not one that this request takes", false},
        {"presence mode 2", "/api/settings/presence", R"({"state":"on","mode":2})", 200, R"(detection mode   2\n)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Writes();
        const Response response = Send({"POST", c.path, {}, c.body});
        EXPECT_EQ(response.status, c.status) << response.body;
        EXPECT_NE(response.body.find(c.says), std::string::npos) << response.body;
        if (c.writes) {
            EXPECT_GT(Writes(), before);
        } else {
            EXPECT_EQ(Writes(), before) << "something was written to the unit";
        }
    }
    // Every setting read together, as the changes left them.
    const Response all = Send({"GET", "/api/settings"});
    ASSERT_EQ(all.status, 200) << all.body;
    const auto settings = nlohmann::json::parse(all.body);
    EXPECT_EQ(settings["arm"]["arm"], "open");
    // From the one accepted gain change; the refused [1,0] and [1,0,2] left no mark. In the same
    // way the presence mode below is 2, not the refused 4.
    EXPECT_EQ(settings["gain"]["flags"], nlohmann::json::parse("[1,0,1]"));
    EXPECT_EQ(settings["frontRange"]["frontRange"], "full");
    EXPECT_EQ(settings["presence"]["mode"], 2);
}

// A restore's preview: the backup checked as a restore checks it and compared with the unit item
// by item, with nothing written.
TEST_F(ServeTest, PreviewOfARestoreListsWhatDiffersAndWritesNothing) {
    // Taken once and compared at the end of the test, so it covers all three previews.
    const size_t before = Writes();
    const auto preview = [&](const std::string& body) {
        const Response response = Send({"POST", "/api/restore/preview", {}, body});
        EXPECT_EQ(response.status, 200) << response.body;
        return nlohmann::json::parse(response.body);
    };
    const auto same = preview(Restore());
    EXPECT_EQ(same["equal"], true);
    EXPECT_EQ(same["refusal"], nullptr);
    EXPECT_EQ(same["sets"][0],
              nlohmann::json::parse(R"({"set":"user","items":11,"description":"\"\"","restored":true})"));

    // A backup of another unit is refused with 400 by a restore, but its preview still answers
    // 200, with the refusal as a field beside the comparison. The changed serial number appears
    // only in that refusal; the differences list gamma alone.
    const auto changed = preview(Restore([](nlohmann::json& file) {
        file["user"]["gamma"] = 2.2;
        file["unit"]["serial"] = "VRD99999";
    }));
    EXPECT_EQ(changed["differences"], nlohmann::json::parse(R"([{"item":"user gamma","unit":0.0,"file":2.2}])"));
    EXPECT_EQ(changed["refusal"]["message"],
              "backup.json was taken from unit VRD99999, this is unit VRD00001; nothing was written. Add --any-unit "
              "to write it to this unit");
    EXPECT_NE(changed["text"].get<std::string>().find("user gamma: unit 0, file 2.2"), std::string::npos);

    // Sent without the helper, which expects status 200: a file that cannot be parsed leaves
    // nothing to compare.
    const Response damaged =
        Send({"POST", "/api/restore/preview", {}, nlohmann::json{{"backup", "{"}, {"fileName", "half.json"}}.dump()});
    EXPECT_EQ(damaged.status, 400) << damaged.body;
    EXPECT_NE(damaged.body.find("half.json is not valid JSON"), std::string::npos) << damaged.body;
    EXPECT_EQ(Writes(), before) << "a preview wrote to the unit";
}

// What is wrong with the address to listen on, said; the old spellings still work, with a warning.
TEST(ServeOptions, RefusesWhatItCannotListenOn) {
    // Occupies a port for the whole test. The zeroed address asks for port 0, so the system picks
    // a free one and getsockname tells which; closing the socket early would free the port and let
    // serve start on it.
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    socklen_t length = sizeof address;
    getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));
    const struct {
        std::vector<std::string> options;
        // 2 stands for an address or option that cannot be used as given, 4 for a port that is
        // held by another program.
        int status;
        // The old spelling is tried with the occupied port, so the run prints its warning and
        // still ends by itself instead of serving on.
        std::string message;
    } cases[] = {
        {{"--listen", "localhost.example:8640"}, 2, "'localhost.example' is not an IP address"},
        {{"--listen", "127.0.0.1"}, 2, "--listen takes ADDRESS:PORT"},
        {{"--listen", "127.0.0.1:65536"}, 2, "'65536' is not a port from 0 to 65535"},
        // TEST-NET-1: an address of no interface here.
        {{"--listen", "192.0.2.1:0"}, 2, "192.0.2.1 is not an address of any interface of this machine"},
        {{"--listen", "127.0.0.1:" + port}, 4,
         "Cannot listen on 127.0.0.1 port " + port + ": another program listens on port " + port},
        {{"--address", "localhost.example"}, 2, "--address takes an IP address"},
        {{"--port", port}, 4, "warning: --address and serve's --port are old spellings of --listen ADDRESS:PORT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.back());
        std::vector<std::string> arguments{"--simulate", "serve"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ChildProcess refused(VRDX4CTL, arguments, CleanEnvironment({"XDG_STATE_HOME=" + ::testing::TempDir()}));
        EXPECT_EQ(refused.Wait(), c.status) << refused.Err();
        EXPECT_NE(refused.Err().find(c.message), std::string::npos) << refused.Err();
    }
    // Root may bind port 80, so serve could start and keep running instead of ending with status
    // 2.
    if (geteuid() != 0) {
        ChildProcess low(VRDX4CTL, {"--simulate", "serve", "--listen", "127.0.0.1:80"},
                         CleanEnvironment({"XDG_STATE_HOME=" + ::testing::TempDir()}));
        EXPECT_EQ(low.Wait(), 2);
        EXPECT_NE(low.Err().find("a port below 1024 needs privilege"), std::string::npos) << low.Err();
    }
    close(taken);
}

}  // namespace
