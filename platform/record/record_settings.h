// What vrdx4-record and the recording libraries share: the environment they talk through, the
// trace's header, and where the real platform libraries are.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace record {

inline constexpr const char* kTraceVariable = "VRDX4_RECORD_TRACE";
inline constexpr const char* kMctrlVariable = "VRDX4_RECORD_MCTRL";
inline constexpr const char* kSerialVariable = "VRDX4_RECORD_SERIAL";
inline constexpr const char* kRedactVariable = "VRDX4_RECORD_REDACT";
// The monotonic clock's reading at the start, in nanoseconds: "t" counts from it in every process.
inline constexpr const char* kStartVariable = "VRDX4_RECORD_START_NS";

enum class Library { Mctrl, Serial };

const char* FileName(Library library);     // libmctrl.so / libSerial.dll
const char* VariableFor(Library library);  // VRDX4_RECORD_MCTRL / VRDX4_RECORD_SERIAL

// The real library when no path is given: the first FileName(library) on the library path that
// is not in recorderFolder, else the one in recorderFolder's parent (where the build and the
// installation keep the stand-ins). On Windows: FileName's "-real" twin in recorderFolder.
std::string DefaultLibraryPath(Library library, const std::string& recorderFolder);

int64_t MonotonicNowNs();
std::string UtcNowText();  // 2026-12-31T04:50:00Z
std::string OsText();      // Linux 6.1.0 x86_64

// Line 1 of a trace.
nlohmann::ordered_json TraceHeader(const std::string& mctrlPath, const std::string& serialPath, bool redacted);

}  // namespace record
