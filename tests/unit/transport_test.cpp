/*
 * Checks the bytes and pauses the device classes put on the wire, by running reads and writes
 * against simulated units and then inspecting the recorded exchanges. Monitor transfers carry a
 * two-byte prefix, except the raw ones, and a monitor write is followed by a pause; serial
 * transfers are framed with a header and checksum and need no pause. Failed reads must leave the
 * caller's buffer as it was.
 */
#include <array>

#include "device_test.h"
#include "transport/serial_control.h"

namespace vrdx4::test {
namespace {

using TransportTest = DeviceTest;

TEST_F(TransportTest, MonitorReadAsksForPrefixAndHandsBackPayload) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(0xff10, 0x02, Hex("41 42 43 44 45 46 47 48"));
    std::array<uint8_t, 8> buffer{};
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->Read(0xff10, 0x02, buffer), 0);
    const auto exchange = OnlyExchange();
    EXPECT_EQ(exchange.exchange, sim::Exchange::FeatureGet);
    // The 8 payload bytes plus the 2-byte prefix, which Read strips before it fills the buffer.
    EXPECT_EQ(exchange.length, 10);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end()), Hex("41 42 43 44 45 46 47 48"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(TransportTest, MonitorReadFailureKeepsBufferAndPassesResultOn) {
    auto unit = AddMonitorUnit();
    unit.model->InjectFault(Fault::TransferError);
    // A non-zero fill shows up both a partial copy and a clearing of the buffer.
    std::array<uint8_t, 4> buffer{9, 9, 9, 9};
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->Read(0xff10, 0x03, buffer),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(buffer, (std::array<uint8_t, 4>{9, 9, 9, 9}));
}

TEST_F(TransportTest, MonitorWritePutsPinInFrontAndPausesEvenOnFailure) {
    auto unit = AddMonitorUnit();
    HoldControl(unit, 0xA55A);
    auto device = Registry().LookupDevice(unit.handle);
    // An empty payload is still a valid write: the PIN goes out alone, high byte first.
    EXPECT_EQ(device->Write(0xff10, 0x08, {}), 0);
    EXPECT_EQ(OnlyExchange().sent, Hex("A5 5A"));
    unit.model->InjectFault(Fault::TransferError);
    const Bytes payload = Hex("01 00");
    EXPECT_EQ(device->Write(0xff12, 0x01, payload), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(Wire().back().sent, Hex("A5 5A 01 00"));
    // One 100 ms pause for each write, the failed one included.
    EXPECT_EQ(Fake().clock.Sleeps(), (std::vector<uint32_t>{100, 100}));
}

TEST_F(TransportTest, MonitorRawTransfersMoveThePayloadAloneWithoutPause) {
    auto unit = AddMonitorUnit(DeviceKind::Tq580);
    // With a non-zero PIN held, a prefix added by mistake would show in the sent bytes.
    HoldControl(unit, 0x1111);
    auto device = Registry().LookupDevice(unit.handle);
    const Bytes mode = Hex("01 00");
    EXPECT_EQ(device->WriteRaw(0xff02, 0x06, mode), 0);
    std::array<uint8_t, 2> buffer{};
    EXPECT_EQ(device->ReadRaw(0xff02, 0x06, buffer), 0);
    const auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].sent, Hex("01 00"));
    EXPECT_EQ(wire[1].length, 2);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end()), Hex("01 00"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(TransportTest, SerialReadSendsNineBytesAndTakesThePayload) {
    auto unit = AddSerialUnit(2);
    std::array<uint8_t, 32> name{};
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->Read(0xff10, 0x01, name), VRDX4_OK);
    const auto exchange = OnlyExchange();
    // The first two bytes are 0xff10, low byte first, and the last is the low byte of the sum of
    // those before it: 10 + FF + 01 + 01 = 0x111, so 11.
    EXPECT_EQ(exchange.sent, Hex("10 FF 01 00 00 00 01 00 11"));
    EXPECT_EQ(exchange.timeoutMs, 30000);
    // 32 payload bytes and 9 bytes of framing.
    EXPECT_EQ(exchange.received.size(), 41u);
    EXPECT_STREQ(reinterpret_cast<const char*>(name.data()), "Vardo Orbit Probe Mk-II");
}

TEST_F(TransportTest, SerialReadFailuresLeaveTheBufferUntouched) {
    for (Fault fault : {Fault::RefusedStatus, Fault::NoReply, Fault::TransferError}) {
        // The fault's numeric value gives each pass a different serial unit, so no pass meets the
        // one before it.
        auto unit = AddSerialUnit(static_cast<int32_t>(fault));
        unit.model->InjectFault(fault);
        std::array<uint8_t, 4> buffer{7, 7, 7, 7};
        // Serial faults all come back as the same library error, whereas the monitor path hands on
        // the bus's own result.
        EXPECT_EQ(Registry().LookupDevice(unit.handle)->Read(0xff10, 0x03, buffer), VRDX4_ERR_FAIL);
        EXPECT_EQ(buffer, (std::array<uint8_t, 4>{7, 7, 7, 7}));
    }
}

TEST_F(TransportTest, SerialWriteFramesPayloadAndChecksAcknowledgement) {
    auto unit = AddSerialUnit();
    HoldControl(unit, 0x0102);
    auto device = Registry().LookupDevice(unit.handle);
    const Bytes payload = Hex("01 00");
    EXPECT_EQ(device->Write(0xff12, 0x01, payload), VRDX4_OK);
    // Setting the top bit of 0x0001 marks the write (01 80). The PIN follows high byte first, then
    // 03 00, one more than the 2 payload bytes. The sum is 0x199, hence the closing 99.
    EXPECT_EQ(OnlyExchange().sent, Hex("12 FF 01 80 01 02 03 00 01 00 99"));
    for (Fault fault : {Fault::RefusedStatus, Fault::NoReply}) {
        unit.model->InjectFault(fault);
        EXPECT_EQ(device->Write(0xff12, 0x01, payload), VRDX4_ERR_FAIL);
    }
    EXPECT_TRUE(Fake().clock.Sleeps().empty());
}

TEST_F(TransportTest, SerialReplyWithWrongChecksumIsAccepted) {
    auto unit = AddSerialUnit();
    unit.model->OnRead(0xff10, 0x03, [](DeviceModel&, size_t) { return Hex("05 00 06 00"); });
    // Serve a reply whose checksum byte is wrong by answering through a port that corrupts it.
    struct CorruptingSerial final : SerialLine {
        // Forwards to the simulated port, which must outlive this wrapper; only Transfer alters
        // anything.
        SerialLine& inner;
        explicit CorruptingSerial(SerialLine& line) : inner(line) {}
        int32_t Configure(int32_t p, const SerialPortSettings& s) override { return inner.Configure(p, s); }
        int32_t Open(int32_t p, int32_t* h) override { return inner.Open(p, h); }
        int32_t Close(int32_t h) override { return inner.Close(h); }
        int32_t Transfer(int32_t h, int32_t sc, const uint8_t* s, int32_t rc, int32_t t, uint8_t* r) override {
            const int32_t got = inner.Transfer(h, sc, s, rc, t, r);
            // The checksum is the reply's last byte, and flipping all its bits makes it certain to
            // differ. The test on got keeps a failed or empty transfer from indexing before the
            // buffer.
            if (got > 0) r[got - 1] ^= 0xFF;
            return got;
        }
    } corrupting(GetPlatform().serial);
    Platform platform{GetPlatform().monitor, corrupting, GetPlatform().clock};
    // Built directly rather than looked up, because the registry's device talks to the uncorrupted
    // port. Being declared last, it is destroyed before the platform and wrapper it was built on.
    CVRDX4ControlSerial device(platform, unit.wireTarget);
    std::array<uint8_t, 4> version{};
    EXPECT_EQ(device.Read(0xff10, 0x03, version), VRDX4_OK);
    EXPECT_EQ(Bytes(version.begin(), version.end()), Hex("05 00 06 00"));
}

TEST_F(TransportTest, DestroyingASerialDeviceClosesItsPort) {
    auto unit = AddSerialUnit(4);
    ReleaseFoundDevices();
    // Comparing the whole list also catches a second close of the same port.
    EXPECT_EQ(Fake().serial.Closes(), std::vector<int32_t>{unit.wireTarget});
}

}  // namespace
}  // namespace vrdx4::test
