// A serial search through the built library and the real serial stand-in waits one probe time-out,
// not one per port: five silent pseudo-terminals cost about 0.5 s, and units among them are found
// by ascending port number, each port sent the probe alone.
#if !defined(_WIN32)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VRDX4.h"
#include "pty_unit.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using vrdx4::sim::DeviceKind;
using vrdx4::sim::DeviceModel;
using vrdx4::sim::PtyUnit;

// The last byte is the low byte of the sum of the eight before it: 0x10 + 0xFF + 0x01 + 0x01 =
// 0x111, so 0x11. A change to one byte has to be carried into it.
const Bytes kProbe{0x10, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x11};
// Room for one time-out of about 0.5 s and the opening of the ports. Two time-outs one after the
// other would already take about 1 s and break the bound.
constexpr auto kOneProbeAndOpening = std::chrono::milliseconds(600);

std::string PortVariable(int port) { return "LIBSERIAL_PORT" + std::to_string(port); }

// A terminal on which nothing answers; what reached it can be read off its master side.
class SilentLine {
public:
    SilentLine() {
        // The terminal is raw from the moment it exists, so its line discipline neither alters
        // bytes nor sends any back by echo.
        termios raw{};
        cfmakeraw(&raw);
        std::array<char, 256> name{};
        // If openpty fails, the path stays empty, which is the one sign of failure a caller can
        // test.
        if (openpty(&master_, &slave_, name.data(), &raw, nullptr) == 0) path_ = name.data();
    }
    SilentLine(const SilentLine&) = delete;
    SilentLine& operator=(const SilentLine&) = delete;
    ~SilentLine() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    const std::string& path() const { return path_; }
    // Takes what has already arrived without waiting, as poll gets a time-out of 0. The bytes are
    // consumed, so a second call returns only what came after the first.
    Bytes Received() const {
        Bytes received;
        std::array<uint8_t, 256> chunk{};
        pollfd ready{master_, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
            const ssize_t n = read(master_, chunk.data(), chunk.size());
            if (n <= 0) break;
            received.insert(received.end(), chunk.begin(), chunk.begin() + n);
        }
        return received;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

class SerialSearch : public ::testing::Test {
protected:
    // Terminals and units local to a test body are destroyed before this runs, so the search here
    // must not count on an answer from them.
    void TearDown() override {
        VRDX4_Find(5);
        for (int port = 0; port <= 4; ++port) unsetenv(PortVariable(port).c_str());
    }
    static void PointPort(int port, const std::string& path) { setenv(PortVariable(port).c_str(), path.c_str(), 1); }
    static Clock::duration TimeOf(int32_t expectedFound) {
        const auto start = Clock::now();
        EXPECT_EQ(VRDX4_Find(2), expectedFound);
        return Clock::now() - start;
    }
};

TEST_F(SerialSearch, FiveSilentPortsCostOneProbe) {
    std::array<SilentLine, 5> lines;
    for (int port = 0; port <= 4; ++port) {
        ASSERT_FALSE(lines[port].path().empty());
        PointPort(port, lines[port].path());
    }
    EXPECT_LE(TimeOf(0), kOneProbeAndOpening);
    for (int port = 0; port <= 4; ++port) {
        SCOPED_TRACE(port);
        // Equality with the nine bytes also shows that the port got the probe once and nothing
        // after it.
        EXPECT_EQ(lines[port].Received(), kProbe);
    }
}

TEST_F(SerialSearch, FiveAbsentPortsCostNothing) {
    // A path that cannot be opened gives no port to wait on, so the bound below is far under a
    // single probe time-out.
    for (int port = 0; port <= 4; ++port) PointPort(port, "/nonexistent/vrdx4-search-port" + std::to_string(port));
    EXPECT_LE(TimeOf(0), std::chrono::milliseconds(100));
}

TEST_F(SerialSearch, UnitsAmongSilentPortsAreFoundByAscendingPort) {
    std::array<SilentLine, 3> silent;
    PtyUnit onPort1(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), PtyUnit::Options{});
    PtyUnit onPort3(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), PtyUnit::Options{});
    ASSERT_TRUE(onPort1.ok() && onPort3.ok());
    // The name is padded to eight characters, and the spaces are expected back unchanged; the
    // ninth place in the buffer is for the terminating zero.
    onPort1.model().SetRegister(0xff10, 0x02, {'P', 'O', 'R', 'T', '-', '1', ' ', ' '});
    onPort3.model().SetRegister(0xff10, 0x02, {'P', 'O', 'R', 'T', '-', '3', ' ', ' '});
    PointPort(0, silent[0].path());
    PointPort(1, onPort1.slavePath());
    PointPort(2, silent[1].path());
    PointPort(3, onPort3.slavePath());
    PointPort(4, silent[2].path());

    // Index 0 must be port 1 and index 1 port 3. The three silent ports still use up their
    // time-out, so the bound is the same as with no unit at all.
    EXPECT_LE(TimeOf(2), kOneProbeAndOpening);
    std::array<char, 9> serial{};
    ASSERT_EQ(VRDX4_GetSerialModel(0, serial.data(), nullptr), VRDX4_OK);
    EXPECT_STREQ(serial.data(), "PORT-1  ");
    ASSERT_EQ(VRDX4_GetSerialModel(1, serial.data(), nullptr), VRDX4_OK);
    EXPECT_STREQ(serial.data(), "PORT-3  ");
    for (const SilentLine& line : silent) EXPECT_EQ(line.Received(), kProbe);
    // The probe, then the sensor mode read that every unit found gets.
    const Bytes modeRead{0x12, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x13};
    for (PtyUnit* unit : {&onPort1, &onPort3}) {
        const auto requests = unit->requests();
        // At least two, since the serial number reads above add requests of their own; just the
        // first two are compared.
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests[0], kProbe);
        EXPECT_EQ(requests[1], modeRead);
    }
}

}  // namespace

#endif
