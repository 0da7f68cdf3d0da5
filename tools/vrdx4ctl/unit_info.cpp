/*
 * Reads a unit's identity and settings through the VRDX4 library and builds JSON from them. Each
 * library result goes with its value through an ItemReads, which decides what the item holds and
 * remembers failures, so one failed item does not stop the rest. UnitInfo starts from Identity's
 * object and adds to it. The overloads without an ItemReads make their own and add its errors to
 * the result.
 */
#include "unit_info.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "VRDX4.h"

namespace vrdx4ctl {
namespace {

// Takes the whole field by its length, so it needs no terminator, then cuts it at the first NUL
// and drops the spaces before that. A nine-byte field with "AB1", two spaces and four NULs gives
// "AB1"; one of only NULs gives an empty string.
std::string Text(const char* field, size_t length) {
    std::string text(field, length);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Any path other than these two, including an error value, reads as "none".
const char* TransportName(int32_t path) {
    return path == VRDX4_PATH_MONITOR ? "monitor" : path == VRDX4_PATH_SERIAL ? "serial" : "none";
}

// A number read with one call.
template <class Number, class ReadCall>
nlohmann::json ReadNumber(ItemReads& reads, const std::string& item, ReadCall read) {
    // Starts at zero so that the value handed to Read is defined even when the call fails without
    // setting it.
    Number value = 0;
    const int32_t result = read(&value);
    return reads.Read(item, result, value);
}

// The errors are added only after make has returned, when all the reads are done; adding them
// earlier would miss the later failures.
template <class Make>
nlohmann::json WithErrors(Make make) {
    ItemReads reads;
    nlohmann::json result = make(reads);
    reads.AddErrorsTo(result);
    return result;
}

}  // namespace

nlohmann::json Identity(int32_t handle, ItemReads& reads) {
    // Zeroed, so that a call that fails without writing leaves an empty text and not stray bytes.
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    int32_t major = 0, minor = 0;
    // One call each, so that each item has its own result.
    const int32_t serialRead = VRDX4_GetSerialModel(handle, serial.data(), nullptr);
    const int32_t modelRead = VRDX4_GetSerialModel(handle, nullptr, model.data());
    const int32_t versionRead = VRDX4_GetFirmVersion(handle, &major, &minor);
    // The items are read in the order written, as a braced list guarantees. Each firmware half is
    // padded to four hexadecimal digits: major 258 and minor 16 give "0102.0010". The transport
    // does not pass through reads, so it leaves no error there.
    return {{"handle", handle},
            {"transport", TransportName(VRDX4_GetCommunicationPath(handle))},
            {"model", reads.Read("model", modelRead, Text(model.data(), model.size()))},
            {"serial", reads.Read("serial", serialRead, Text(serial.data(), serial.size()))},
            {"firmware", reads.Read("firmware", versionRead, fmt::format("{:04X}.{:04X}", major, minor))},
            {"sensorMode",
             ReadNumber<int32_t>(reads, "sensorMode", [&](int32_t* v) { return VRDX4_GetSensorMode(handle, v); })}};
}

nlohmann::json UnitInfo(int32_t handle, ItemReads& reads) {
    nlohmann::json info = Identity(handle, reads);
    std::array<char, 9> sensorSerial{};
    std::array<char, 11> sensorFirmware{};
    const int32_t sensorSerialRead = VRDX4_GetColorSensorSerial(handle, sensorSerial.data());
    const int32_t sensorFirmwareRead = VRDX4_GetColorSensorFirmVersion(handle, sensorFirmware.data());
    // The lengths 8 and 10 are one less than the buffers, so the last byte of each is left out of
    // the text.
    info["colourSensor"] = {
        {"serial", reads.Read("colourSensor.serial", sensorSerialRead, Text(sensorSerial.data(), 8))},
        {"firmware", reads.Read("colourSensor.firmware", sensorFirmwareRead, Text(sensorFirmware.data(), 10))}};
    info["arm"] = ReadNumber<int32_t>(reads, "arm", [&](int32_t* v) { return VRDX4_ColorSensorStatus(handle, v); });
    info["moveCounter"] =
        ReadNumber<uint32_t>(reads, "moveCounter", [&](uint32_t* v) { return VRDX4_GetColorSensorNumMove(handle, v); });
    info["warmingUp"] =
        ReadNumber<int32_t>(reads, "warmingUp", [&](int32_t* v) { return VRDX4_GetColorSensorWarmingUp(handle, v); });
    const auto [gainMode, gainFlags] = ReadGain(handle, reads, "gain.mode", "gain.setting");
    info["gain"] = {{"mode", gainMode}, {"setting", gainFlags}};
    info["frontRange"] = ReadNumber<int32_t>(
        reads, "frontRange", [&](int32_t* v) { return VRDX4_GetFrontIlluminanceSensorRange(handle, v); });
    // Uses the mode that Identity has just put in the object. If that read failed the item is
    // null, which does not equal 1, so the presence items are still asked for.
    if (info["sensorMode"] == 1) {
        info["presence"] = {{"on", nullptr}, {"mode", nullptr}};
    } else {
        info["presence"] = {
            {"on", ReadNumber<int32_t>(reads, "presence.on",
                                       [&](int32_t* v) { return VRDX4_GetHumanDetectOnOff(handle, v); })},
            {"mode", ReadNumber<int32_t>(reads, "presence.mode",
                                         [&](int32_t* v) { return VRDX4_GetHumanDetectMode(handle, v); })}};
    }
    return info;
}

std::pair<nlohmann::json, nlohmann::json> ReadGain(int32_t handle, ItemReads& reads, const std::string& modeItem,
                                                   const std::string& flagsItem) {
    int32_t mode = 0, flag1 = 0, flag2 = 0, flag3 = 0;
    const int32_t modeRead = VRDX4C_GetColorSensorGainMode(handle, &mode);
    const int32_t flagsRead = VRDX4C_GetColorSensorGainSetting(handle, &flag1, &flag2, &flag3);
    // Each result is recorded under its own item name, so a failed mode leaves the flags usable
    // and the other way round. The flags become a JSON array in their order, such as [1, 0, 1].
    return {reads.Read(modeItem, modeRead, mode), reads.Read(flagsItem, flagsRead, {flag1, flag2, flag3})};
}

// The lambda's call has two arguments and so picks the overload that does the reading, not this
// one again.
nlohmann::json Identity(int32_t handle) {
    return WithErrors([&](ItemReads& reads) { return Identity(handle, reads); });
}

nlohmann::json UnitInfo(int32_t handle) {
    return WithErrors([&](ItemReads& reads) { return UnitInfo(handle, reads); });
}

}  // namespace vrdx4ctl
