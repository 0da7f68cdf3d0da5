// A whole session against a simulated device, as an application runs one: find or register it,
// take control, identity, sensor mode, measurements, every data-set item written and read back,
// control given back. Prints one line a step ("ok ..." or "FAIL ...") and exits with the number of
// failed steps.
//   session_host serial | monitor | tq580
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "VRDX4.h"

namespace {

// Raised only in Step and returned by main as the exit status. Even the longest session takes 33
// steps, so the count cannot be mistaken for the 100 that a usage error returns.
int failures = 0;

// Hands the verdict back so that a caller can make a later check depend on it. The flush puts each
// line out at once, so the output still shows how far the session got if a later library call
// crashes or hangs.
bool Step(const char* name, bool passed, const std::string& detail = {}) {
    std::printf("%s %s%s%s\n", passed ? "ok" : "FAIL", name, detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stdout);
    failures += passed ? 0 : 1;
    return passed;
}

// Turns a library result into a step: anything but VRDX4_OK fails and is shown as eight hex
// digits, so -1 prints as FFFFFFFF. Callers wrap read-backs in this, which keeps output arguments
// from being judged after a failed read.
bool Ok(const char* name, int32_t result) {
    char detail[32];
    std::snprintf(detail, sizeof detail, "result %08X", static_cast<unsigned>(result));
    return Step(name, result == VRDX4_OK, result == VRDX4_OK ? "" : detail);
}

// The limit is inclusive. A NaN compares false and therefore fails the step.
bool Near(double value, double expected, double tolerance) { return std::fabs(value - expected) <= tolerance; }

template <size_t N>
bool Same(const std::array<double, N>& a, const std::array<double, N>& b) {
    for (size_t i = 0; i < N; ++i) {
        if (!Near(a[i], b[i], 1e-6)) return false;
    }
    return true;
}

// Values that the records hold exactly.
template <size_t N>
std::array<double, N> Pattern(double start, double step) {
    std::array<double, N> values{};
    // Pattern<24>(0.5, 0.25) runs from 0.5 to 6.25. No two neighbours are equal, so values that
    // come back shifted or swapped do not match.
    for (size_t i = 0; i < N; ++i) values[i] = start + step * static_cast<double>(i);
    return values;
}

void Measurements(int32_t handle) {
    double x = 0, y = 0, z = 0;
    if (Ok("measure XYZ", VRDX4_MeasureXYZ(handle, &x, &y, &z))) {
        // Dividing by the sum gives chromaticity, which does not depend on brightness; the level
        // is checked separately through Y. For Y 120 at the white point the sum is about 364.7, so
        // X is about 114.1 and Z about 130.7. An all-zero reading gives NaN and fails.
        const double sum = x + y + z;
        char detail[96];
        std::snprintf(detail, sizeof detail, "X %.2f Y %.2f Z %.2f x %.4f y %.4f", x, y, z, x / sum, y / sum);
        Step("XYZ is a D65 white of 120 cd/m2",
             Near(x / sum, 0.3127, 0.003) && Near(y / sum, 0.3290, 0.003) && Near(y, 120.0, 3.0), detail);
    }
    double lux = 0;
    if (Ok("measure front lux", VRDX4_MeasureFrontIlluminanceByLux(handle, &lux))) {
        Step("front lux is plausible", lux > 0 && lux < 100000, std::to_string(lux));
    }
}

// Writes and reads back three groups of data in one set. The set has to be selected first, because
// the calls after it pass only the handle and no set index.
void DataSet(int32_t handle, int32_t dataIndex, const char* description) {
    const std::string set = dataIndex == 3 ? "user" : "factory";
    Ok(("select the " + set + " set").c_str(), VRDX4_SetColorSensorDataIndex(handle, dataIndex, 1));
    Ok("write description and day", VRDX4_SetColorSensorDateDesc(handle, description, 2026, 12, 25));
    // Sixteen characters and the terminator; "Session user set" fills it exactly.
    std::array<char, 17> readDescription{};
    int32_t year = 0, month = 0, day = 0;
    if (Ok("read description and day",
           VRDX4_GetColorSensorDateDesc(handle, readDescription.data(), &year, &month, &day))) {
        Step("description and day read back",
             std::strcmp(readDescription.data(), description) == 0 && year == 2026 && month == 12 && day == 25,
             readDescription.data());
    }

    const auto calib = Pattern<24>(0.5, 0.25);
    CalibReference calibReference{};
    for (size_t i = 0; i < 15; ++i) {
        calibReference.refXyzForCalib[i] = 10.0 + static_cast<double>(i);
        calibReference.xyzCountForCalib[i] = 1000.0 + 10.0 * static_cast<double>(i);
    }
    Ok("write calibration data",
       VRDX4_SetColorSensorCalibData(handle, 120.5, 6504.25, 1, calib.data(), &calibReference));
    std::array<double, 24> readCalib{};
    CalibReference readCalibReference{};
    double bright = 0, temp = 0;
    // Starts at a value that differs from the 1 written above, so a read that leaves it untouched
    // cannot pass.
    int32_t type = -1;
    if (Ok("read calibration data",
           VRDX4_GetColorSensorCalibData(handle, &bright, &temp, &type, readCalib.data(), &readCalibReference))) {
        // The arrays and scalars are compared within a tolerance, but memcmp requires the
        // reference block to come back bit for bit.
        Step("calibration data read back",
             Same(readCalib, calib) && Near(bright, 120.5, 1e-9) && Near(temp, 6504.25, 1e-9) && type == 1 &&
                 std::memcmp(&readCalibReference, &calibReference, sizeof calibReference) == 0);
    }

    const auto values = Pattern<54>(-2.0, 0.125);
    const auto points = Pattern<9>(5.0, 10.0);
    CorrectionReference correctionReference{};
    // The two arrays cover separate ranges, 20 to 46 and 300 to 326, so a mix-up between them
    // shows in the comparison.
    for (size_t i = 0; i < 27; ++i) {
        correctionReference.refXyzForCorrection[i] = 20.0 + static_cast<double>(i);
        correctionReference.rgbForCorrection[i] = 300.0 + static_cast<double>(i);
    }
    Ok("write correction data",
       VRDX4_SetColorSensorCorrectionData(handle, values.data(), points.data(), &correctionReference, 2.2, 0.75));
    std::array<double, 54> readValues{};
    std::array<double, 9> readPoints{};
    CorrectionReference readReference{};
    double gamma = 0, threshold = 0;
    if (Ok("read correction data", VRDX4_GetColorSensorCorrectionData(handle, readValues.data(), readPoints.data(),
                                                                      &readReference, &gamma, &threshold))) {
        Step("correction data read back",
             Same(readValues, values) && Same(readPoints, points) && Near(gamma, 2.2, 1e-9) &&
                 Near(threshold, 0.75, 1e-9) &&
                 std::memcmp(&readReference, &correctionReference, sizeof correctionReference) == 0);
    }
}

// Returns the handle for the rest of the session. A serial unit is addressed by its search index,
// 0 for the first one found; a monitor is registered first and its handle then looked up. A
// failure here is only counted, and the session goes on with whatever handle results.
int32_t TakeUnit(const std::string& transport) {
    if (transport == "serial") {
        Step("find the unit on a serial port", VRDX4_Find(2) == 1);
        return 0;
    }
    const int32_t registered = VRDX4_RegisterHandle(0x100);
    Ok("register the monitor device", registered);
    return VRDX4_GetHandleIndex(0x100);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string transport = argc > 1 ? argv[1] : "";
    // A missing argument becomes an empty string and ends here too, before any device is touched.
    if (transport != "serial" && transport != "monitor" && transport != "tq580") {
        std::fprintf(stderr, "usage: session_host serial|monitor|tq580\n");
        return 100;
    }
    const int32_t handle = TakeUnit(transport);
    int32_t pin = 0;
    // From here on no failure returns early, so the release at the end is reached even after
    // failed steps.
    Ok("take control", VRDX4_GetControl(handle, &pin));
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    if (Ok("identity", VRDX4_GetSerialModel(handle, serial.data(), model.data()))) {
        // For tq580 any non-empty name passes; the other two transports must report this exact
        // name.
        Step("model name",
             transport == "tq580" ? model[0] != '\0' : std::strcmp(model.data(), "Vardo Orbit Probe Mk-II") == 0,
             model.data());
    }
    int32_t first = 0, second = 0;
    Ok("firmware", VRDX4_GetFirmVersion(handle, &first, &second));
    Ok("sensor mode 1", VRDX4_SetSensorMode(handle, 1));
    int32_t mode = 0;
    if (Ok("read sensor mode", VRDX4_GetSensorMode(handle, &mode))) Step("sensor mode is 1", mode == 1);

    if (transport == "tq580") {
        // The correction values travel in three pieces.
        const auto values = Pattern<54>(1.0, 0.5);
        // Only the values are exchanged on this path: the points and the reference are passed as
        // null, and the read below does the same for every output but the values.
        Ok("write correction values",
           VRDX4_SetColorSensorCorrectionData(handle, values.data(), nullptr, nullptr, 0, 0));
        std::array<double, 54> read{};
        if (Ok("read correction values",
               VRDX4_GetColorSensorCorrectionData(handle, read.data(), nullptr, nullptr, nullptr, nullptr))) {
            Step("correction values read back", Same(read, values));
        }
    } else {
        Measurements(handle);
        DataSet(handle, 3, "Session user set");
        // The same numbers go into both sets; only the description differs. Index 0 comes last, so
        // it is the last set the session selects.
        DataSet(handle, 0, "Session factory");
    }
    Ok("give control back", VRDX4_ReleaseControl(handle));
    return failures;
}
