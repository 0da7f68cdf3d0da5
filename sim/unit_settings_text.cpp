/*
 * Turns text into checked numbers and moves a device model's state between memory and a file. Each
 * function signals failure through its return value and leaves a message in `error`. The state
 * check tries the same ".new" file that saving later writes, so a caller can learn of an unusable
 * path before there is state to lose.
 */
#include "unit_settings_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vrdx4::sim {

std::optional<std::array<double, 3>> ParsePatch(std::string_view text, std::string& error) {
    std::array<double, 3> xyz{};
    for (size_t index = 0; index < xyz.size(); ++index) {
        const size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        const auto [end, failure] = std::from_chars(field.data(), field.data() + field.size(), xyz[index]);
        // The last test wants a comma after the first two fields and none after the third: "1,2"
        // fails at index 1, "1,2,3,4" at index 2. Since from_chars skips no blanks, "1, 2,3" fails
        // too.
        if (failure != std::errc{} || end != field.data() + field.size() || field.empty() || xyz[index] < 0 ||
            (index < 2) == (comma == std::string_view::npos)) {
            error = "the patch is X,Y,Z in cd/m2, three numbers of 0 or more, e.g. 114.05,120,130.67";
            return std::nullopt;
        }
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return xyz;
}

std::optional<uint32_t> ParseCount(std::string_view text, std::string& error) {
    uint32_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned type from_chars takes no minus sign, and 4294967296 fails as out of range;
    // the end test refuses "12x".
    if (failure != std::errc{} || end != text.data() + text.size() || text.empty()) {
        error = "'" + std::string(text) + "' is not a whole number of 0 or more";
        return std::nullopt;
    }
    return value;
}

bool LoadStateFile(DeviceModel& model, const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) return true;  // nothing saved yet
    std::ostringstream text;
    text << file.rdbuf();
    if (!model.LoadState(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool CheckStateWritable(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (path.empty() || fs::is_directory(file, failure)) {
        error = "'" + path + "' is a folder, not a file";
        return false;
    }
    if (!fs::is_directory(folder, failure)) {
        error = "cannot keep the state in '" + path + "': the folder '" + folder.string() + "' does not exist";
        return false;
    }
    // Saving writes a file beside the state and renames it into place: both must be possible.
    const std::string temporary = path + ".new";
    // Noted before the probe creates the file, so that only a file of the probe's own making is
    // removed; append mode keeps an existing one's content.
    const bool existed = fs::exists(temporary, failure);
    errno = 0;
    if (!std::ofstream(temporary, std::ios::app)) {
        error = "cannot keep the state in '" + path +
                "': " + (errno != 0 ? std::generic_category().message(errno) : "cannot write there");
        return false;
    }
    if (!existed) fs::remove(temporary, failure);
    // LoadStateFile takes a file it cannot open for one not yet saved, so an unreadable state has
    // to be caught here.
    if (fs::exists(file, failure) && !std::ifstream(path)) {
        error = "cannot read the state in '" + path + "'";
        return false;
    }
    return true;
}

bool SaveStateFile(const DeviceModel& model, const std::string& path, std::string& error) {
    // The block closes the stream before the rename. Until then the previous state file is
    // untouched, so a failed write leaves it as it was.
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << model.SaveState();
        if (!file) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

}  // namespace vrdx4::sim
