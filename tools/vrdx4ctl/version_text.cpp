/*
 * Builds the version text from the library's packed version number, the packages' compile-time
 * macros and the files mapped into this process. LoadedFiles walks the loaded objects once, and
 * FileOf then looks up three names in the resulting map.
 */
#include "version_text.h"

#include <link.h>

#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "VRDX4.h"

namespace vrdx4ctl {
namespace {

// The loaded file of each library whose soname is asked for, by soname.
std::map<std::string, std::string> LoadedFiles() {
    std::map<std::string, std::string> files;
    // The lambda captures nothing because a C function pointer is needed, so the map travels
    // through the data pointer. Returning 0 keeps the walk going; another value would end it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The main program is listed with an empty name and is skipped.
            if (info->dlpi_name == nullptr || *info->dlpi_name == '\0') return 0;
            const std::string path = info->dlpi_name;
            std::error_code error;
            // The error_code form does not throw, so an object with no file on disk keeps its
            // given name. The key is the file name before links are resolved, so a library loaded
            // through a link is still found by the link's name.
            const std::filesystem::path canonical = std::filesystem::canonical(path, error);
            (*static_cast<std::map<std::string, std::string>*>(data))[std::filesystem::path(path).filename()] =
                error ? path : canonical.string();
            return 0;
        },
        &files);
    return files;
}

std::string FileOf(const std::map<std::string, std::string>& files, const std::string& soname) {
    const auto found = files.find(soname);
    return found != files.end() ? found->second : "not loaded";
}

}  // namespace

std::string VersionText() {
    // Unsigned, so that shifting down a top byte of 0x80 or more cannot give a negative number.
    const auto version = static_cast<uint32_t>(VRDX4_LibVersion());
    const auto files = LoadedFiles();
    // Each byte is one part: 0x01020304 prints as 1.2.3.4. FMT_VERSION is packed in decimal
    // instead, so 90102 would print as 9.1.2.
    return fmt::format(
        "vrdx4ctl {}\n"
        "libVRDX4 {}.{}.{}.{} ({})\n"
        "libmctrl: no version exported ({})\n"
        "libSerial: no version exported ({})\n"
        "built with CLI11 {}, fmt {}.{}.{}, nlohmann-json {}.{}.{}",
        VRDX4CTL_VERSION, version >> 24, (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF,
        FileOf(files, "libVRDX4.so.1"), FileOf(files, "libmctrl.so"), FileOf(files, "libSerial.so"), CLI11_VERSION,
        FMT_VERSION / 10000, FMT_VERSION / 100 % 100, FMT_VERSION % 100, NLOHMANN_JSON_VERSION_MAJOR,
        NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH);
}

}  // namespace vrdx4ctl
