// Writes the kept seed corpus of the fuzz targets: sessions and replies of the simulated sensor
// unit and TQ580 device, recorded in the layout each target reads. Session seeds are replayed
// through the session target's own code and must give the same results as recorded.
// Usage: vrdx4_fuzz_seeds CORPUS_DIR   (writes CORPUS_DIR/<target>/<seed>)
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "VRDX4.h"
#include "commands/calib_data.h"
#include "commands/colour_measurement.h"
#include "commands/command_table.h"
#include "commands/correction_points.h"
#include "commands/correction_values.h"
#include "commands/current_calib_data.h"
#include "commands/data_set_selection.h"
#include "commands/identity.h"
#include "commands/illuminance.h"
#include "commands/illuminance_correction.h"
#include "commands/sensor_mode.h"
#include "common/no_destructor.h"
#include "device_answers.h"
#include "fuzzed_device.h"
#include "monitor_bus.h"
#include "serial_ports.h"
#include "session_script.h"
#include "transport/gateway.h"
#include "transport/serial_control.h"
#include "transport/usb_control.h"
#include "unit_behaviour.h"

namespace vrdx4 {
namespace fuzz {
namespace {

// The simulated devices, answering as the simulator does, with every answer written down in the
// fuzzed platform's layout.
class Recorder final : public MonitorChannel, public SerialLine, public Clock {
public:
    // Declared ahead of the bus and the ports because both are built with a reference to it;
    // members are initialised in declaration order.
    sim::WireLog log;
    sim::SimulatedMonitorBus bus{log};
    sim::SimulatedSerialPorts ports{log};
    // Collects the answers half of a seed. Each call appends its answers in a fixed order, and a
    // replay reads them back in that same order, so changing what one method writes shifts
    // everything after it.
    InputWriter out;

    int32_t ReleaseEx(int32_t selector) override {
        const std::lock_guard lock(calls_);
        // The simulator is called first and its result written second, all under the lock, so the
        // record follows the order in which the calls were made.
        return Result(bus.ReleaseEx(selector));
    }
    int32_t FindEx(int32_t selector) override {
        const std::lock_guard lock(calls_);
        const int32_t count = bus.FindEx(selector);
        // The return value is itself the count, so it is written as a count and no separate result
        // goes before it.
        WriteCount(out, count);
        return count;
    }
    int32_t RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) override {
        const std::lock_guard lock(calls_);
        const int32_t result = Result(bus.RetrieveEx(selector, index, deviceHandle));
        // The result is already written by this point, so the record reads result, then handle.
        // The handle is written even when the result is a failure, which means *deviceHandle must
        // be readable either way.
        WriteHandle(out, kMonitorHandleBase, *deviceHandle);
        return result;
    }
    int32_t GetNumDevices(int32_t* count) override {
        const std::lock_guard lock(calls_);
        const int32_t result = Result(bus.GetNumDevices(count));
        // Written after the result and whatever the result was, as with the handle in RetrieveEx.
        WriteCount(out, *count);
        return result;
    }
    int32_t GetFeatureArray(int32_t handle, int32_t* page, int32_t* code, uint8_t* buffer, int32_t* length) override {
        const std::lock_guard lock(calls_);
        const int32_t result = Result(bus.GetFeatureArray(handle, page, code, buffer, length));
        // Uses *length as the call left it, not as it was passed in, and writes that many bytes
        // even after a failure. The length must not be negative: the cast would turn it into a
        // huge span.
        out.Bytes(std::span(buffer, static_cast<size_t>(*length)));
        return result;
    }
    int32_t SetFeatureArray(int32_t handle, int32_t* page, int32_t* code, uint8_t* buffer, int32_t* length) override {
        const std::lock_guard lock(calls_);
        // A write brings back no data, so the result is the only thing recorded.
        return Result(bus.SetFeatureArray(handle, page, code, buffer, length));
    }
    int32_t Configure(int32_t port, const SerialPortSettings& settings) override {
        // Adds nothing to the record and so needs no lock; Close is the same. Only the settings'
        // words are handed to the simulated ports.
        return ports.Configure(port, settings.words);
    }
    int32_t Open(int32_t port, int32_t* portHandle) override {
        const std::lock_guard lock(calls_);
        const int32_t result = ports.Open(port, portHandle);
        WriteOpenResult(out, result);
        // Result first, then the handle, relative to the base for port handles rather than the
        // monitor one. Both are written for a failed open too.
        WriteHandle(out, kPortHandleBase, *portHandle);
        return result;
    }
    int32_t Close(int32_t portHandle) override { return ports.Close(portHandle); }
    int32_t Transfer(int32_t portHandle, int32_t sendCount, const uint8_t* send, int32_t receiveCount,
                     int32_t timeoutMs, uint8_t* receive) override {
        const std::lock_guard lock(calls_);
        const int32_t received = ports.Transfer(portHandle, sendCount, send, receiveCount, timeoutMs, receive);
        // Records the whole receive buffer of receiveCount bytes along with the count that
        // arrived, not just the bytes that arrived. With 40 asked for and 9 received, the span
        // still covers 40.
        WriteTransfer(out, std::span(receive, static_cast<size_t>(receiveCount)), received);
        return received;
    }
    // Returns at once, so making seeds takes no real waiting. Nothing is recorded for a sleep.
    void SleepMs(uint32_t) override {}

private:
    // Writes a result and passes it through, so a call can be recorded and returned in one
    // expression. The caller must already hold calls_, since this appends to the shared writer
    // without locking.
    int32_t Result(int32_t result) {
        WriteResult(out, result);
        return result;
    }

    // A search probes its ports from several threads: each answer is recorded with its call.
    std::mutex calls_;
};

// The platform the library is bound to here: the recorder while a seed is made, the fuzzed
// platform while it is replayed.
struct Switchboard final : public MonitorChannel, public SerialLine, public Clock {
    // These three are null until Use is called, and the forwarding methods below follow them
    // without a check, so a platform has to be bound before the library makes its first call.
    MonitorChannel* monitor = nullptr;
    SerialLine* serial = nullptr;
    Clock* clock = nullptr;
    template <class P>
    void Use(P& platform) {
        // One object serves all three roles, so P must derive from all three interfaces. Only
        // plain pointers are kept: the platform stays owned by the caller, and another must be
        // bound before further calls once it is gone.
        monitor = &platform;
        serial = &platform;
        clock = &platform;
    }
    int32_t ReleaseEx(int32_t s) override { return monitor->ReleaseEx(s); }
    int32_t FindEx(int32_t s) override { return monitor->FindEx(s); }
    int32_t RetrieveEx(int32_t s, int32_t i, int32_t* h) override { return monitor->RetrieveEx(s, i, h); }
    int32_t GetNumDevices(int32_t* c) override { return monitor->GetNumDevices(c); }
    int32_t GetFeatureArray(int32_t h, int32_t* p, int32_t* c, uint8_t* b, int32_t* l) override {
        return monitor->GetFeatureArray(h, p, c, b, l);
    }
    int32_t SetFeatureArray(int32_t h, int32_t* p, int32_t* c, uint8_t* b, int32_t* l) override {
        return monitor->SetFeatureArray(h, p, c, b, l);
    }
    int32_t Configure(int32_t p, const SerialPortSettings& s) override { return serial->Configure(p, s); }
    int32_t Open(int32_t p, int32_t* h) override { return serial->Open(p, h); }
    int32_t Close(int32_t h) override { return serial->Close(h); }
    int32_t Transfer(int32_t h, int32_t n, const uint8_t* s, int32_t m, int32_t t, uint8_t* r) override {
        return serial->Transfer(h, n, s, m, t, r);
    }
    void SleepMs(uint32_t ms) override { clock->SleepMs(ms); }
    // Hands out this object in all three roles. A device built on this platform keeps a path to
    // the switchboard rather than to a recorder, so a later Use redirects it without rebuilding
    // it.
    Platform platform{*this, *this, *this};
};

// Built on the first call, so GetPlatform works however early the library asks for it, and every
// caller shares the one instance.
Switchboard& Board() {
    static platform::NoDestructor<Switchboard> board;
    return board.get();
}

std::shared_ptr<sim::DeviceModel> WholeDevice(sim::DeviceKind kind) {
    auto model = std::make_shared<sim::DeviceModel>(kind);
    sim::UnitSettings settings;
    // No noise, so a measurement does not vary from one run of this program to the next. The two
    // durations are zero because SleepMs returns at once, and a command that took time could not
    // be waited out by sleeping.
    settings.noise = 0.0;
    settings.writeDurationMs = 0;
    settings.warmUpMs = 0;
    sim::InstallUnitBehaviour(*model, settings);
    return model;
}

// ---- Session scripts --------------------------------------------------------------------------

struct Null {};
// Put cuts or pads the string to the size the parameter's kind gives, so callers write just the
// visible characters.
struct Text {
    std::string text;
};
using Arg = std::variant<int64_t, double, Null, std::vector<double>, Text>;

// Writes calls the way CallArguments reads them; arguments left out are 0, 0.0, a buffer, zeros.
class ScriptWriter {
public:
    // Appends one call: the export's position in the session table, then one encoded argument per
    // parameter. Returns the writer itself, so calls chain and a helper can carry on the same
    // script. Arguments beyond the export's parameters are ignored.
    ScriptWriter& Call(std::string_view name, std::vector<Arg> args = {}) {
        const auto calls = SessionCalls();
        size_t index = 0;
        while (index < calls.size() && calls[index].name != name) ++index;
        // A misspelt or renamed export stops the whole run here rather than producing a seed that
        // calls something else.
        if (index == calls.size()) throw std::runtime_error("no export " + std::string(name));
        // The position is stored, not the name, so reordering the table changes what existing
        // seeds call. It has to fit one byte: position 256 would be written as 0.
        out_.Byte(static_cast<uint8_t>(index));
        std::vector<std::string> kinds;
        std::string kindList = calls[index].kinds;
        for (size_t at = 0; at < kindList.size();) {
            // The last kind has no space after it, so find gives npos and min cuts that to the end
            // of the list. For "h i" the first pass takes "h" and moves to 2, the second ends at
            // 3, takes "i" and moves to 4, which stops the loop. Kinds must be separated by single
            // spaces.
            const size_t end = std::min(kindList.find(' ', at), kindList.size());
            kinds.push_back(kindList.substr(at, end - at));
            at = end + 1;
        }
        // An argument left out becomes the integer 0, which Put turns into the zero form of
        // whatever kind it meets.
        for (size_t i = 0; i < kinds.size(); ++i) Put(kinds[i], i < args.size() ? args[i] : Arg{int64_t{0}});
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return out_.bytes(); }

private:
    // The first letter of the kind picks the encoding and the digits after it, if any, give the
    // number of elements or characters. These encodings have to change together with the code that
    // reads the arguments.
    void Put(const std::string& kind, const Arg& arg) {
        const char letter = kind[0];
        const size_t count = kind.size() > 1 ? std::stoul(kind.substr(1)) : 0;
        // Checked before the letter, so a null is a single zero byte for any kind. The buffer,
        // array and text kinds otherwise start with a nonzero byte, which keeps the two apart.
        if (std::holds_alternative<Null>(arg)) {
            out_.Byte(0);
            return;
        }
        // Only an integer argument supplies n. A double or a text given for an integer kind is
        // written as 0, without an error.
        const int64_t n = std::holds_alternative<int64_t>(arg) ? std::get<int64_t>(arg) : 0;
        switch (letter) {
            case 'h':
                // Three ranges share one selector byte: 0 to 3 stand for themselves, 1000 to 1002
                // become 4 to 6, and anything else is 7 followed by the full 32 bits. Handle 1001
                // is written as 5; handle -1 as 7 and then 0xFFFFFFFF.
                if (n >= 0 && n <= 3)
                    out_.Byte(static_cast<uint8_t>(n));
                else if (n >= 1000 && n <= 1002)
                    out_.Byte(static_cast<uint8_t>(4 + n - 1000));
                else
                    out_.Byte(7), out_.Long(static_cast<uint32_t>(n));
                break;
            // Takes the same encoding as the handles the recorder writes, so a script can name a
            // monitor handle that the devices gave out.
            case 'm': WriteHandle(out_, kMonitorHandleBase, static_cast<int32_t>(n)); break;
            case 's':
                // Values 0 to 5 take one byte. 6 does not: it goes out as 7 followed by the 32-bit
                // value.
                if (n >= 0 && n <= 5)
                    out_.Byte(static_cast<uint8_t>(n));
                else
                    out_.Byte(7), out_.Long(static_cast<uint32_t>(n));
                break;
            case 'i':
            case 'u':
            case 'w':
                // Small values sit above the two low bits, which stay 0 as the selector: 17 is
                // written as 68. From 64 up, and for negatives, selector 3 comes first and 32 bits
                // follow, so 2024 is written as 3 and then 2024.
                if (n >= 0 && n <= 63)
                    out_.Byte(static_cast<uint8_t>(n << 2));
                else
                    out_.Byte(3), out_.Long(static_cast<uint32_t>(n));
                break;
            // Selector 3, then the value in full. An integer argument is converted, which is how
            // one left out becomes 0.0.
            case 'd': out_.Byte(3), out_.Double(std::holds_alternative<double>(arg) ? std::get<double>(arg) : n); break;
            // The caller supplies a buffer to be filled, so only its presence is written and the
            // argument's value is ignored.
            case 'O': out_.Byte(1); break;
            case 'I': {
                std::vector<double> values(count, 0.0);
                if (const auto* given = std::get_if<std::vector<double>>(&arg)) {
                    // Shorter lists repeat to fill the count: with 12 values given and 14 wanted,
                    // the last two are the first two again. Longer lists are cut. A given list
                    // must not be empty, as its size is the divisor.
                    for (size_t i = 0; i < count; ++i) values[i] = (*given)[i % given->size()];
                }
                // Comes to 25: the low bit says the array is present and the 3 sits in the bits
                // from 3 up. The values then follow in full.
                out_.Byte(1 | 3 << 3);
                for (double value : values) out_.Double(value);
                break;
            }
            default: {  // T and C
                std::string text = std::holds_alternative<Text>(arg) ? std::get<Text>(arg).text : "";
                // Exactly count characters are written whatever the text's length. The 13
                // characters of "fuzz seed set" in a field of 40 are followed by 27 zero bytes.
                text.resize(count, '\0');
                out_.Byte(1);
                out_.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
            }
        }
    }
    InputWriter out_;
};

void WriteSeed(const std::filesystem::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    // Does nothing when the directory already exists, so a corpus can be written again in place; a
    // seed of the same name is replaced.
    std::filesystem::create_directories(dir);
    // Binary mode keeps a 0x0A byte in a seed from being expanded on platforms that translate line
    // ends.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Records the script against the simulated devices, then replays the seed as the session target
// does and requires the same results.
void SessionSeed(const std::filesystem::path& corpus, const std::string& name,
                 const std::function<void(Recorder&)>& attach, const ScriptWriter& script) {
    Recorder recorder;
    attach(recorder);
    Board().Use(recorder);
    // Both runs start from reset tables; anything left over from the seed before would make the
    // two sets of results differ.
    ResetTables();
    InputReader recordedScript(script.bytes());
    const auto recorded = RunScript(recordedScript, nullptr);
    // Runs while the recorder is still bound and before the seed is put together, so answers given
    // during the reset are kept in the seed, after those of the script.
    ResetTables();

    // The script's length goes first, low byte first, so the reader can tell where the answers
    // begin: 300 bytes give 0x2C, 0x01. Two bytes hold at most 65535, so a script has to stay
    // below 65536 bytes.
    std::vector<uint8_t> seed = {static_cast<uint8_t>(script.bytes().size() & 0xFF),
                                 static_cast<uint8_t>(script.bytes().size() >> 8)};
    seed.insert(seed.end(), script.bytes().begin(), script.bytes().end());
    seed.insert(seed.end(), recorder.out.bytes().begin(), recorder.out.bytes().end());

    // From here the simulated devices are out of play: the replay sees only the bytes of the seed.
    Board().Use(Fuzzed());
    const SessionInput input = SplitSessionInput(seed);
    InputReader replayScript(input.script);
    InputReader answers(input.answers);
    Fuzzed().Begin(answers, false);
    const auto replayed = RunScript(replayScript, &Fuzzed());
    ResetTables();
    // Checked before writing, so a seed that replays differently never reaches the corpus. The
    // exception ends the run.
    if (replayed != recorded) throw std::runtime_error("seed " + name + " does not replay as recorded");
    WriteSeed(corpus / "session", name, seed);
}

// Pairs ways of attaching devices with sequences of calls. The sequence helpers append to the
// writer they are given, so whatever makes the device known, a Find or a RegisterHandle, has to be
// written first.
void SessionSeeds(const std::filesystem::path& corpus) {
    const auto monitorUnit = [](Recorder& r) { r.bus.Attach(WholeDevice(sim::DeviceKind::SensorUnit)); };
    const auto serialUnit = [](Recorder& r) { r.ports.Attach(1, WholeDevice(sim::DeviceKind::SensorUnit)); };
    const auto tq580 = [](Recorder& r) { r.bus.Attach(WholeDevice(sim::DeviceKind::Tq580)); };
    const auto both = [](Recorder& r) {
        r.bus.Attach(WholeDevice(sim::DeviceKind::SensorUnit));
        r.ports.Attach(0, WholeDevice(sim::DeviceKind::SensorUnit));
    };
    // Twelve values passed for each array argument, whatever its size, since the writer repeats or
    // cuts them to fit. They mix fractions, a whole number and a negative.
    const std::vector<double> calib = {0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722,
                                       0.0193, 0.1192, 0.9505, 1.0,    2.5,    -3.75};
    const auto everyday = [](ScriptWriter& s, int64_t h) {
        // Takes control first and releases it last, so everything between runs with control held.
        s.Call("VRDX4_GetControl", {h})
            .Call("VRDX4_GetSerialModel", {h})
            .Call("VRDX4_GetFirmVersion", {h})
            .Call("VRDX4_GetSensorMode", {h})
            .Call("VRDX4_MeasureXYZ", {h})
            .Call("VRDX4_MeasureRGB", {h})
            .Call("VRDX4_MeasureXYZCount", {h})
            .Call("VRDX4_MeasureFrontIlluminanceByLux", {h})
            .Call("VRDX4_MeasureUpperIlluminanceByVolt", {h})
            .Call("VRDX4_GetHumanDetectStatus", {h})
            .Call("VRDX4_ColorSensorStatus", {h})
            .Call("VRDX4_GetColorSensorGainSetting", {h})
            .Call("VRDX4_ReleaseControl", {h});
    };
    const auto dataSets = [&](ScriptWriter& s, int64_t h) {
        // Sets the sensor mode to 1 before touching the data sets. Records are read before they
        // are written, and the calibration is read once more after the data index has changed, so
        // the seed covers both selections.
        s.Call("VRDX4_GetControl", {h})
            .Call("VRDX4_SetSensorMode", {h, int64_t{1}})
            .Call("VRDX4_GetColorSensorDataIndex", {h})
            .Call("VRDX4_GetColorSensorDateDesc", {h})
            .Call("VRDX4_SetColorSensorDateDesc", {h, Text{"fuzz seed set"}, int64_t{2024}, int64_t{5}, int64_t{17}})
            .Call("VRDX4_GetColorSensorCalibData", {h})
            .Call("VRDX4_SetColorSensorCalibData", {h, 120.5, 6500.0, int64_t{1}, calib, calib})
            .Call("VRDX4_GetColorSensorCorrectionData", {h})
            .Call("VRDX4_SetColorSensorCorrectionData", {h, calib, calib, calib, 2.2, 0.05})
            .Call("VRDX4_GetColorSensorCurrentCalibData", {h})
            .Call("VRDX4_GetColorSensorMakerCalibData", {h})
            .Call("VRDX4_SetColorSensorDataIndex", {h, int64_t{3}, int64_t{1}})
            .Call("VRDX4_GetColorSensorCalibData", {h})
            .Call("VRDX4_SendColorSensorCorrectionData", {h})
            .Call("VRDX4_ReleaseControl", {h});
    };
    const auto modeOne = [](ScriptWriter& s, int64_t h) {
        // Each correction is written and then read with the same selectors, so the reading returns
        // what the script just stored. Mode 0 is put back before control is released.
        s.Call("VRDX4_GetControl", {h})
            .Call("VRDX4_SetSensorMode", {h, int64_t{1}})
            .Call("VRDX4_SetFrontIlluminanceSensorCorrection", {h, int64_t{1}, int64_t{2}, 1500.25, int64_t{700}})
            .Call("VRDX4_GetFrontIlluminanceSensorCorrection", {h, int64_t{1}, int64_t{2}})
            .Call("VRDX4_SetHumanDetectCorrectionData", {h, int64_t{1}, int64_t{40000}, int64_t{1000}})
            .Call("VRDX4_GetHumanDetectCorrectionData", {h, int64_t{1}})
            .Call("VRDX4_MeasureHumanDetectDistance", {h})
            .Call("VRDX4_SetColorSensorNumMove", {h, int64_t{12345}})
            .Call("VRDX4_GetColorSensorNumMove", {h})
            .Call("VRDX4_SetSensorMode", {h, int64_t{0}})
            .Call("VRDX4_ReleaseControl", {h});
    };
    const auto commands = [](ScriptWriter& s, int64_t h) {
        // Takes and returns the PIN through the command-level exports instead of GetControl and
        // ReleaseControl. The address is set before the data is written and read.
        s.Call("VRDX4C_AquireControlPIN", {h})
            .Call("VRDX4C_GetResultLastCommand", {h})
            .Call("VRDX4C_SetEEPROMAddress", {h, int64_t{0x40}})
            .Call("VRDX4C_SetEEPROMData", {h, int64_t{0x1234}})
            .Call("VRDX4C_GetEEPROMData", {h})
            .Call("VRDX4C_EachReset", {h, int64_t{2}})
            .Call("VRDX4C_GetColorSensorFactoryCorrecttionData", {h})
            .Call("VRDX4C_ReturnControlPIN", {h})
            .Call("VRDX4C_ForceResetControlPIN", {h});
    };

    for (const auto& [kind, attach, search, handle] :
         {std::tuple<std::string, std::function<void(Recorder&)>, int64_t, int64_t>{"monitor", monitorUnit, 1, 0},
          {"serial", serialUnit, 2, 0}}) {
        // Fresh writers for each kind of line, so every script begins with its own Find and stands
        // alone.
        ScriptWriter a, b, c, d;
        // Call returns the writer, so the sequence continues the script that the Find began.
        // Handle 0 is the first device found.
        everyday(a.Call("VRDX4_Find", {search}), handle);
        // Searches with 0 where the other three use the kind's own search value, so this script
        // takes a different route to the same unit.
        dataSets(b.Call("VRDX4_Find", {int64_t{0}}), handle);
        modeOne(c.Call("VRDX4_Find", {search}), handle);
        commands(d.Call("VRDX4_Find", {search}), handle);
        SessionSeed(corpus, kind + "-unit-everyday", attach, a);
        SessionSeed(corpus, kind + "-unit-data-sets", attach, b);
        SessionSeed(corpus, kind + "-unit-sensor-mode-1", attach, c);
        SessionSeed(corpus, kind + "-unit-commands", attach, d);
    }
    ScriptWriter registered;
    registered.Call("VRDX4_ValidHandle", {int64_t{0x100}})
        .Call("VRDX4_ValidTQ580Handle", {int64_t{0x100}})
        .Call("VRDX4_RegisterHandle", {int64_t{0x100}})
        .Call("VRDX4_GetHandleIndex", {int64_t{0x100}});
    // 1000 is the script's name for the first registered device and is written as selector 4;
    // 0x100 above is the monitor handle it was registered from.
    dataSets(registered, 1000);
    // The data-set sequence ended by releasing control, so it is taken again before the rename and
    // the mode change. The last call registers the same monitor handle a second time, to cover a
    // duplicate.
    registered.Call("VRDX4_GetControl", {int64_t{1000}})
        .Call("VRDX4_SetSerialModel", {int64_t{1000}, Text{"TQ000002"}, Text{"TQ580 renamed"}})
        .Call("VRDX4_GetSerialModel", {int64_t{1000}})
        .Call("VRDX4_SetSensorMode", {int64_t{1000}, int64_t{1}})
        .Call("VRDX4_GetSensorMode", {int64_t{1000}})
        .Call("VRDX4_RegisterHandle", {int64_t{0x100}});
    SessionSeed(corpus, "tq580-registered", tq580, registered);
    // The same sensor unit as in the monitor seeds, reached by registering its handle, with no
    // Find in the script.
    ScriptWriter unitByHandle;
    unitByHandle.Call("VRDX4_ValidVRDX4Handle", {int64_t{0x100}}).Call("VRDX4_RegisterHandle", {int64_t{0x100}});
    everyday(unitByHandle, 1000);
    SessionSeed(corpus, "unit-registered", monitorUnit, unitByHandle);
    // Control of both units is taken and never released in this script, so the two later searches
    // run while the first search's devices are still held.
    ScriptWriter two;
    two.Call("VRDX4_Find", {int64_t{0}})
        .Call("VRDX4_GetCommunicationPath", {int64_t{0}})
        .Call("VRDX4_GetCommunicationPath", {int64_t{1}})
        .Call("VRDX4_GetControl", {int64_t{0}})
        .Call("VRDX4_GetControl", {int64_t{1}})
        .Call("VRDX4_Find", {int64_t{2}})
        .Call("VRDX4_Find", {int64_t{5}})
        .Call("VRDX4_LibVersion");
    SessionSeed(corpus, "two-units-found-again", both, two);
}

// ---- Replies of single commands ---------------------------------------------------------------

struct ReplyDevice {
    // First so that it is destroyed last: members go in reverse order, and anything the device
    // sends while it is being destroyed still reaches a living recorder.
    Recorder recorder;
    std::shared_ptr<sim::DeviceModel> model;
    std::shared_ptr<CVRDX4Control> device;
};

// A device as MakeDevice(config) makes it, bound to a simulated device behind the recorder.
std::unique_ptr<ReplyDevice> MakeReplyDevice(uint8_t config) {
    auto made = std::make_unique<ReplyDevice>();
    // Bound before the device is created, so that whatever its constructor asks for is answered by
    // this recorder.
    Board().Use(made->recorder);
    // The two low bits choose the device: 1 is a unit on a serial port, 2 a TQ580, anything else a
    // unit on the monitor channel. Bit 2 adds a held PIN and bit 3 sensor mode 1, so 0x06 is a
    // TQ580 with the PIN held.
    const bool tq580 = (config & 3) == 2;
    made->model = WholeDevice(tq580 ? sim::DeviceKind::Tq580 : sim::DeviceKind::SensorUnit);
    if ((config & 3) == 1) {
        made->recorder.ports.Attach(0, made->model);
        int32_t handle = -1;
        // Goes through the recorder, so its answer lands in the record; both users of this
        // function start a new writer before the exchange they want to keep.
        made->recorder.ports.Open(0, &handle);
        made->device = std::make_shared<CVRDX4ControlSerial>(Board().platform, handle);
    } else {
        // Attach returns the monitor handle of the simulated device, which is used directly
        // without a search.
        made->device = std::make_shared<CVRDX4ControlUSB>(Board().platform, made->recorder.bus.Attach(made->model));
        // Set by hand, since no search has run to tell the two kinds of device apart.
        made->device->isSensorUnit.store(tq580 ? 0 : 1);
    }
    if ((config & 4) != 0) {
        // The PIN is set on both sides: the model is made to hand out a known one, and the device
        // object is told it holds the same. The model is called directly, past the recorder, so
        // none of this enters the seed.
        made->model->SetNextPin(kHeldPin);
        made->model->HandleRead(kPageUnit, kCodeControlPin, 2, std::nullopt);
        made->device->controlPin.store(kHeldPin);
    }
    if ((config & 8) != 0) {
        // The mode too is set on both sides, as two bytes with the low one first. The held PIN
        // goes with the write, so this block has to follow the one above.
        made->model->HandleWrite(kPageUnitMode, kCodeUnitSensorMode, std::vector<uint8_t>{1, 0}, kHeldPin);
        made->device->sensorMode.store(1);
    }
    return made;
}

using Command = std::function<void(CVRDX4Control*)>;

// The seed: the device byte, the operation byte, then what the simulated device answered to the
// command (after `before`, whose exchanges are not part of it).
void ReplySeed(const std::filesystem::path& corpus, const std::string& target, const std::string& name, uint8_t config,
               uint8_t op, const Command& command, const Command& before = {}) {
    auto made = MakeReplyDevice(config);
    if (before) before(made->device.get());
    // Drops the answers from opening the port and from the preparing command. The fuzz target
    // makes neither exchange before its command, so leaving them in would shift every answer that
    // follows.
    made->recorder.out = InputWriter();
    command(made->device.get());
    std::vector<uint8_t> seed = {config, op};
    seed.insert(seed.end(), made->recorder.out.bytes().begin(), made->recorder.out.bytes().end());
    WriteSeed(corpus / target, name, seed);
    // The seed is already written, so exchanges made while the device closes are not part of it.
    // The recorder is still alive here to answer them.
    made->device.reset();
}

void ReplySeeds(const std::filesystem::path& corpus) {
    // Places for the commands to put their results. Nothing reads them afterwards: a seed keeps
    // what the device answered, not what was decoded from it.
    double x, y, z;
    int32_t i1, i2, i3;
    uint16_t w;
    std::array<double, 54> values{};
    std::array<char, 40> text{};
    CalibReference calib{};
    CorrectionReference correction{};
    const struct {
        uint8_t config;
        const char* name;
    } kDevices[] = {{0x04, "monitor"}, {0x05, "serial"}, {0x06, "tq580"}};
    // All three configurations have bit 2 set, so commands that need the PIN are answered as for
    // its holder.
    for (const auto& [config, device] : kDevices) {
        const std::string d = device;
        // The start goes in as the preparing command, so the seed holds only the answers to
        // fetching the result.
        const Command startXyz = [](CVRDX4Control* c) { StartColorMeasure(c, 0); };
        ReplySeed(
            corpus, "colour_measurement", d + "-xyz", config, 0,
            [&](CVRDX4Control* c) { GetColorMeasureResult(c, &x, &y, &z); }, startXyz);
        ReplySeed(
            corpus, "colour_measurement", d + "-jig-counts", config, 1,
            [&](CVRDX4Control* c) { GetColorXYZCountResult(c, &x, &y, &z); },
            [](CVRDX4Control* c) { StartColorMeasureXYZCount(c); });
        // The status words: the word commands' exchanges as the target's command makes them.
        const auto readWords = [](uint16_t page, uint8_t code, size_t size) -> Command {
            // Captures by value because the command is called after readWords has returned. The
            // buffer's 6 bytes are the longest reply asked for below, and a size above 6 would run
            // past it.
            return [=](CVRDX4Control* c) {
                std::array<uint8_t, 6> reply{};
                ReadCommand(c, page, code, std::span(reply).first(size));
            };
        };
        // The number in each row is the operation byte written to the seed, so it has to stay in
        // step with the target's own choice of command.
        const struct {
            uint8_t op;
            const char* name;
            Command call;
        } statusWords[] = {
            {0, "measure-mode", [&](CVRDX4Control* c) { GetColorMeasureMode(c, &i1); }},
            {2, "arm-status", readWords(kPageUnit, kCodeArmStatus, 2)},
            {7, "warming-up", readWords(kPageUnit, kCodeWarmingUp, 2)},
            {10, "front-range", readWords(kPageUnit, kCodeFrontRange, 2)},
            {11, "factory-data-index", readWords(kPageColourData, kCodeFactoryDataIndex, 2)},
            {13, "arm-counter", readWords(kPageUnit, kCodeArmMoveCounter, 4)},
            {18, "sensor-mode", [&](CVRDX4Control* c) { GetSensorMode(c, &i1); }},
            {19, "gain-setting", readWords(kPageColourData, kCodeGainSetting, 6)},
            {21, "last-command", [&](CVRDX4Control* c) { GetResultLastCommand(c, &w, &i1, &i2); }},
            {22, "tq580-status", [&](CVRDX4Control* c) { GetTQ580LastCommandResult(c, &w, &i1, &i2); }},
            {23, "completion", [](CVRDX4Control* c) { WaitCommandComplete(c); }},
        };
        for (const auto& [op, name, call] : statusWords) {
            ReplySeed(corpus, "status_words", d + "-" + name, config, op, call);
        }
        // Masking with 3 keeps the kind of device and drops the PIN and mode bits: 0x05 becomes 1,
        // a serial unit with no PIN held. The two identity reads below do the same.
        ReplySeed(corpus, "identity", d + "-model-name", config & 3, 0,
                  [&](CVRDX4Control* c) { GetModelName(c, text.data()); });
        ReplySeed(corpus, "identity", d + "-serial-number", config & 3, 1,
                  [&](CVRDX4Control* c) { GetSerialNumber(c, text.data()); });
        ReplySeed(corpus, "identity", d + "-firmware", config & 3, 2,
                  [&](CVRDX4Control* c) { GetFirmVersion(c, &i1, &i2); });
        ReplySeed(
            corpus, "integer_hundredths", d + "-front-lux", config, 0x40,
            [&](CVRDX4Control* c) { GetFrontIlluminanceResultLux(c, &x); },
            [](CVRDX4Control* c) { StartFrontIlluminanceMeasureLux(c); });
        // Needs no preparing command: it reads a stored record, where the illuminance result above
        // has to be measured first.
        ReplySeed(corpus, "integer_hundredths", d + "-target", config, 0xC1,
                  [&](CVRDX4Control* c) { GetTargetBrightAndTemp(c, DataSet::Factory, &x, &y, &i1); });
        // Adds sensor mode 1, so 0x04 becomes 0x0C. The 4 is in both the operation byte and the
        // command code; change the two together.
        ReplySeed(corpus, "integer_hundredths", d + "-correction-point", config | 8, 0x80 + 4,
                  [&](CVRDX4Control* c) { ReadIlluminanceCorrectionPoint(kCodeFrontCorrectionFirst + 4, c, &x, &w); });
        // One row for each kind of record. The row with 0x80 added reads the user data set, while
        // the other rows that name a set read the factory one.
        const std::pair<uint8_t, Command> records[] = {
            {0, [&](CVRDX4Control* c) { GetCalibData(c, DataSet::Factory, &x, &y, &i1, values.data()); }},
            {1, [&](CVRDX4Control* c) { GetCalibRefXyz(c, DataSet::Factory, &calib); }},
            {3, [&](CVRDX4Control* c) { GetCorrectionValues(c, DataSet::Factory, values.data()); }},
            {0x80 + 4, [&](CVRDX4Control* c) { GetCorrectionRefXyz(c, DataSet::User, values.data(), &correction); }},
            {6, [&](CVRDX4Control* c) { GetCorrectionGamma(c, DataSet::Factory, &x); }},
            {7, [&](CVRDX4Control* c) { GetDataDesc(c, DataSet::Factory, text.data()); }},
            {8, [&](CVRDX4Control* c) { GetDataCorrectDay(c, DataSet::Factory, &i1, &i2, &i3); }},
            {9, [&](CVRDX4Control* c) { GetColorSensorCurrentCalibData(c, &i1, values.data()); }},
            {10, [&](CVRDX4Control* c) { GetColorSensorCurrentCorrecttionData(c, values.data()); }},
            {11, [&](CVRDX4Control* c) { GetColrSensorMakerCalibData(c, values.data()); }},
        };
        for (const auto& [op, command] : records) {
            // The number is printed in decimal, so 0x80 + 4 on the TQ580 gives "tq580-record-132".
            ReplySeed(corpus, "data_set_records", d + "-record-" + std::to_string(op), config, op, command);
        }
    }
    // The model-name test reads the answers' bytes as the field.
    std::vector<uint8_t> name = {0, 7};
    // Padded with spaces to 32 characters, the size the model-name read below asks for. No
    // terminating zero is added, and the whole seed is 34 bytes.
    const std::string unit = "Vardo Orbit Probe Mk-II         ";
    name.insert(name.end(), unit.begin(), unit.end());
    WriteSeed(corpus / "identity", "model-name-field", name);
    // Configuration 2 is a TQ580 with no PIN held; the seed keeps its answers to the rename.
    ReplySeed(corpus, "identity", "tq580-rename", 2, 5, [&](CVRDX4Control* c) { SetModelName(c, "TQ580 renamed"); });

    // The line: flags, page, code, size, a write's payload, then the answers.
    for (const auto& [name, flags, code, size] :
         std::initializer_list<std::tuple<const char*, uint8_t, uint8_t, uint16_t>>{
             {"read-model-name", 0, kCodeModelName, 32},
             {"read-firmware", 2, kCodeFirmware, 4},
             {"write-eeprom-address", 3, kCodeEepromAddress, 2}}) {
        auto made = MakeReplyDevice(0x05);
        // Removes the answer to opening the port: the serial target is built on a ready port
        // handle, and its first answer must belong to the request.
        made->recorder.out = InputWriter();
        // For a write these bytes are the payload and must equal those put into the seed further
        // down. For a read they are just room for the reply.
        std::vector<uint8_t> buffer(size, 0x40);
        // Valid because configuration 0x05 has the low bits 1, which makes a serial device.
        auto* serial = static_cast<CVRDX4ControlSerial*>(made->device.get());
        // The device starts with the PIN held, so it is cleared when bit 1 of the flags is off, as
        // the target then uses a PIN of 0.
        if ((flags & 2) == 0) serial->controlPin.store(0);
        (flags & 1) != 0 ? serial->WriteRaw(kPageUnit, code, buffer) : serial->ReadRaw(kPageUnit, code, buffer);
        InputWriter seed;
        // Follows the order in which the target reads its input. The target takes the size modulo
        // 700, which leaves 32, 4 and 2 as they are.
        seed.Byte(flags), seed.Word(kPageUnit), seed.Byte(code), seed.Word(size);
        // Only for writes: a read takes no payload from the input, so extra bytes here would be
        // read as the start of the answers.
        if ((flags & 1) != 0) seed.Bytes(std::vector<uint8_t>(size, 0x40));
        seed.Bytes(made->recorder.out.bytes());
        WriteSeed(corpus / "serial_reply", name, seed.bytes());
    }
}

// ---- Inputs without a device ------------------------------------------------------------------

void ValueSeeds(const std::filesystem::path& corpus) {
    // Numbers the texts by position, text-1 to text-9, so one inserted in the middle renames those
    // after it.
    int number = 0;
    // Edge cases of decimal text: leading blanks with a sign, an exponent and a trailing comma;
    // 1e400, beyond the range of a double; leading zeros; no digit before the point; a negative
    // zero.
    for (const char* text : {"0.950470000", "120.0000000", "-1.23456789", "  +3.5e-2,9", "1e400", "00000000001",
                             "6553.549999", ".5", "-0.00000000"}) {
        // strlen leaves out the terminating zero, so the seed ends with the last character.
        WriteSeed(corpus / "decimal_text", "text-" + std::to_string(++number),
                  std::vector<uint8_t>(text, text + std::strlen(text)));
    }
    // Round trips: the operation, the device byte, then each value as a decimal fraction (selector
    // 1: a signed long over 10 to the power in bits 2-5) or an edge value (selector 2).
    for (uint8_t op = 0; op < 14; ++op) {
        for (uint8_t config : {0, 1, 2, 8}) {
            // The first three operations get one seed each and the other eleven get four, which
            // makes 47 files.
            if (op < 3 && config != 0) continue;
            InputWriter seed;
            seed.Byte(op), seed.Byte(config);
            seed.Byte(0);  // one value each
            for (int i = 0; i < 64; ++i) {
                // The power cycles through 0 to 4. For i = 1 the byte is 5 and the long 246914,
                // giving 24691.4; for i = 2 the byte is 9 and the long -370371, giving -3703.71.
                seed.Byte(static_cast<uint8_t>(1 | (i % 5) << 2));
                // Every third value is negative. The largest magnitude, 64 times 123457, is
                // 7901248 and fits an int; the cast keeps a negative's two's-complement bits for
                // the signed reading.
                seed.Long(static_cast<uint32_t>(123457 * (i + 1) * (i % 3 == 2 ? -1 : 1)));
            }
            WriteSeed(corpus / "round_trips", "op-" + std::to_string(op) + "-device-" + std::to_string(config),
                      seed.bytes());
        }
    }
}

}  // namespace

// The single fuzzed platform of this program. Each session seed restarts it with Begin on its own
// answers before the replay.
FuzzedPlatform& Fuzzed() {
    static platform::NoDestructor<FuzzedPlatform> fuzzed;
    return fuzzed.get();
}

}  // namespace fuzz

// Where the library gets its platform. The reference stays the same for the whole run, and Use
// changes only what stands behind it.
const Platform& GetPlatform() { return fuzz::Board().platform; }

}  // namespace vrdx4

// Exits with 2 for wrong usage, 1 when a seed could not be made and 0 when all were written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vrdx4_fuzz_seeds CORPUS_DIR\n";
        return 2;
    }
    // The first exception stops the run. Seeds written before it stay on disk, so a corpus from a
    // failed run may be incomplete.
    try {
        const std::filesystem::path corpus = argv[1];
        vrdx4::fuzz::SessionSeeds(corpus);
        vrdx4::fuzz::ReplySeeds(corpus);
        vrdx4::fuzz::ValueSeeds(corpus);
    } catch (const std::exception& error) {
        std::cerr << "vrdx4_fuzz_seeds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
