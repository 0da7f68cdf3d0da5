#include "trace_writer.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "common/environment.h"
#include "common/no_destructor.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace record {
namespace {

#if defined(_WIN32)
int OpenAppending(const std::string& path, bool truncate) {
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | (truncate ? _O_TRUNC : 0),
                 _S_IREAD | _S_IWRITE);
}
void WriteAll(int fd, const std::string& line) { (void)_write(fd, line.data(), static_cast<unsigned>(line.size())); }
void SetVariable(const char* name, const std::string& value) { SetEnvironmentVariableA(name, value.c_str()); }
#else
int OpenAppending(const std::string& path, bool truncate) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
}
void WriteAll(int fd, const std::string& line) {
    // O_APPEND puts the whole line at the end in one step; a short write is finished from where it stopped.
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(fd, line.data() + done, line.size() - done);
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}
void SetVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
#endif

// This library's own folder, where the recording libraries sit beside it.
std::string OwnFolder() {
#if defined(_WIN32)
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnFolder), &self);
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    return std::filesystem::path(std::string(path, length)).parent_path().string();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) return ".";
    return std::filesystem::absolute(info.dli_fname).parent_path().string();
#endif
}

std::string LibraryPath(Library library) {
    const std::string given = platform::EnvironmentValue(VariableFor(library));
    return given.empty() ? DefaultLibraryPath(library, OwnFolder()) : given;
}

class Trace {
public:
    Trace() : redacting_(platform::EnvironmentValue(kRedactVariable) == "1") {
        std::string path = platform::EnvironmentValue(kTraceVariable);
        if (path.empty()) path = "vrdx4-trace.jsonl";
        const std::string start = platform::EnvironmentValue(kStartVariable);
        if (start.empty()) {
            // No vrdx4-record ahead of this process (a host on Windows): this process starts the trace.
            startNs_ = MonotonicNowNs();
            fd_ = OpenAppending(path, true);
            SetVariable(kStartVariable, std::to_string(startNs_));
            const nlohmann::ordered_json header =
                TraceHeader(LibraryPath(Library::Mctrl), LibraryPath(Library::Serial), redacting_);
            Append(header.dump() + "\n");
        } else {
            startNs_ = std::stoll(start);
            fd_ = OpenAppending(path, false);
        }
        if (fd_ < 0) std::fprintf(stderr, "vrdx4-record: cannot write the trace %s\n", path.c_str());
    }

    void Append(const std::string& line) {
        const std::lock_guard guard(lock_);
        if (fd_ >= 0) WriteAll(fd_, line);
    }

    // Stamps the line under the lock, so that the lines of all threads stand in the order of their "t".
    void AppendStamped(nlohmann::ordered_json& line) {
        const std::lock_guard guard(lock_);
        line["t"] = SecondsSinceStart();
        if (fd_ >= 0) WriteAll(fd_, line.dump() + "\n");
    }

    double SecondsSinceStart() const {
        const int64_t micros = (MonotonicNowNs() - startNs_) / 1000;
        return static_cast<double>(micros) / 1e6;
    }

    int ThreadNumber() {
        thread_local int number = 0;
        if (number == 0) number = ++threads_;
        return number;
    }

    bool Redacting() const { return redacting_; }

private:
    bool redacting_;
    int64_t startNs_ = 0;
    int fd_ = -1;
    std::mutex lock_;
    std::atomic<int> threads_{0};
};

Trace& TheTrace() {
    static platform::NoDestructor<Trace> trace;
    return trace.get();
}

// A real library, loaded once by its path and never unloaded.
class RealLibrary {
public:
    explicit RealLibrary(Library library) : path_(LibraryPath(library)) {
#if defined(_WIN32)
        handle_ = LoadLibraryA(path_.c_str());
#else
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
        if (handle_ == nullptr) std::fprintf(stderr, "vrdx4-record: cannot load %s\n", path_.c_str());
    }

    void* Function(const char* name, int ordinal) const {
        if (handle_ == nullptr) return nullptr;
#if defined(_WIN32)
        const LPCSTR symbol = ordinal > 0 ? MAKEINTRESOURCEA(ordinal) : name;
        return reinterpret_cast<void*>(GetProcAddress(handle_, symbol));
#else
        (void)ordinal;
        return dlsym(handle_, name);
#endif
    }

private:
    std::string path_;
#if defined(_WIN32)
    HMODULE handle_ = nullptr;
#else
    void* handle_ = nullptr;
#endif
};

}  // namespace

void WriteCall(std::string_view lib, std::string_view call, nlohmann::ordered_json args, int32_t result,
               nlohmann::ordered_json out) {
    Trace& trace = TheTrace();
    nlohmann::ordered_json line;
    line["t"] = 0.0;
    line["thread"] = trace.ThreadNumber();
    line["lib"] = lib;
    line["call"] = call;
    line["args"] = std::move(args);
    line["result"] = result;
    if (!out.is_null()) line["out"] = std::move(out);
    trace.AppendStamped(line);
}

bool Redacting() { return TheTrace().Redacting(); }

void* RealFunction(Library library, const char* name, int ordinal) {
    if (library == Library::Mctrl) {
        static platform::NoDestructor<RealLibrary> mctrl(Library::Mctrl);
        return mctrl.get().Function(name, ordinal);
    }
    static platform::NoDestructor<RealLibrary> serial(Library::Serial);
    return serial.get().Function(name, ordinal);
}

}  // namespace record
