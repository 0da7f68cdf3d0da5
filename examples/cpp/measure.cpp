// Finds the first unit, takes control for as long as a guard lives, measures XYZ, reads the chosen
// data set's description and correction day. With no unit at hand, run it against the simulator:
//   LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 ./measure_cpp
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "VRDX4.h"

namespace {

void Check(int32_t result, const char* what) {
    if (result != VRDX4_OK) {
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "0x%08X", static_cast<unsigned>(result));
        throw std::runtime_error(std::string(what) + " failed: " + code.data());
    }
}

// Control of a unit from construction to destruction.
class Control {
public:
    explicit Control(int32_t unit) : unit_(unit) {
        int32_t pin = 0;
        Check(VRDX4_GetControl(unit_, &pin), "taking control");
    }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control() { VRDX4_ReleaseControl(unit_); }

private:
    int32_t unit_;
};

}  // namespace

int main() {
    try {
        if (VRDX4_Find(0) < 1) throw std::runtime_error("no unit found");
        const int32_t unit = 0;
        std::array<char, 9> serialNumber{};
        std::array<char, 33> modelName{};
        Check(VRDX4_GetSerialModel(unit, serialNumber.data(), modelName.data()), "reading the identity");
        std::printf("%s, serial number %s\n", modelName.data(), serialNumber.data());

        const Control control(unit);
        double x = 0, y = 0, z = 0;
        Check(VRDX4_MeasureXYZ(unit, &x, &y, &z), "measuring XYZ");
        std::printf("X %.3f  Y %.3f  Z %.3f cd/m2\n", x, y, z);

        std::array<char, 17> description{};
        int32_t year = 0, month = 0, day = 0;
        Check(VRDX4_GetColorSensorDateDesc(unit, description.data(), &year, &month, &day), "reading the data set");
        std::printf("data set \"%s\", corrected on %04d-%02d-%02d\n", description.data(), year, month, day);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("control given back\n");
    return 0;
}
