/*
 * Exercises the library calls that read and write a device's model name, serial number and
 * firmware version, against simulated devices supplied by the DeviceTest fixture. Each test sets
 * register bytes or injects a fault, makes exported calls, then checks the result code, the
 * caller's buffer and the exchanges left in the fake log. Two storage layouts are covered: units
 * with a separate register for each text, and the Tq580 kind with one record holding both. The log
 * accumulates across calls, so a test clears it before counting again.
 */
#include <algorithm>
#include <array>
#include <string>

#include "device_test.h"

namespace vrdx4::test {
namespace {

using IdentityTest = DeviceTest;

constexpr char kGuard = '\x5A';

// Builds a fixed-width field: text longer than size is cut, shorter text is filled with pad. No
// terminator is reserved, so Text("ABCDEFGH", 8) is eight letters with no NUL, which is how a full
// register looks.
Bytes Text(const std::string& text, size_t size, char pad = '\0') {
    Bytes field(size, static_cast<uint8_t>(pad));
    std::copy_n(text.begin(), std::min(size, text.size()), field.begin());
    return field;
}

// Lays out the 24-byte record that both Tq580 texts share: 8 bytes of serial, then 16 of name,
// both padded with spaces. For "S2" the name therefore still starts at offset 8.
Bytes Tq580Record(const std::string& serial, const std::string& name) {
    Bytes record = Text(serial, 8, ' ');
    const Bytes nameField = Text(name, 16, ' ');
    record.insert(record.end(), nameField.begin(), nameField.end());
    return record;
}

// A caller's buffer with guard bytes after the size the library may use.
template <size_t Size>
struct Guarded {
    std::array<char, Size + 8> bytes;
    // Fills the usable part as well as the tail, so a test can also tell a buffer that was never
    // written: its first byte is still kGuard.
    Guarded() { bytes.fill(kGuard); }
    char* data() { return bytes.data(); }
    // Searches for the NUL only within the first Size bytes. If a call left out the terminator,
    // the result would be Size characters long and the comparison would fail, without running into
    // the guard bytes.
    std::string text() const {
        return std::string(bytes.begin(), std::find(bytes.begin(), bytes.begin() + Size, '\0'));
    }
    // Looks only at the 8 bytes behind Size, so it catches a write past the size the caller was
    // promised, such as a terminator placed at index 33 of a 33-byte name.
    bool guardsIntact() const {
        return std::all_of(bytes.begin() + Size, bytes.end(), [](char c) { return c == kGuard; });
    }
};

TEST_F(IdentityTest, UnitModelNameIsReadWholeAndTrimmed) {
    auto unit = AddMonitorUnit();
    // The text has 23 characters, so the register ends in 9 spaces, which must not reach the
    // caller.
    unit.model->SetRegister(0xff10, 1, Text("Vardo Orbit Probe Mk-II", 32, ' '));
    Guarded<33> name;
    EXPECT_EQ(VRDX4C_GetModelName(unit.handle, name.data()), VRDX4_OK);
    EXPECT_EQ(name.text(), "Vardo Orbit Probe Mk-II");
    EXPECT_TRUE(name.guardsIntact());
    const auto read = OnlyExchange();
    EXPECT_EQ(read.page, 0xff10);
    EXPECT_EQ(read.code, 1);
    // Two bytes more than the 32-byte field, the same size a unit's name write has with its two
    // PIN bytes in front.
    EXPECT_EQ(read.length, 34);

    // 32 characters and no NUL: all of them, terminated at byte 32.
    const std::string full(32, 'Q');
    unit.model->SetRegister(0xff10, 1, Text(full, 32));
    EXPECT_EQ(VRDX4C_GetModelName(unit.handle, name.data()), VRDX4_OK);
    EXPECT_EQ(name.text(), full);
    EXPECT_EQ(name.bytes[32], '\0');
    EXPECT_TRUE(name.guardsIntact());
}

TEST_F(IdentityTest, FailedModelNameReadGivesAnEmptyName) {
    auto unit = AddMonitorUnit();
    unit.model->InjectFault(Fault::TransferError);
    Guarded<33> name;
    // A failed name read still leaves a terminated empty string in the buffer, so a caller that
    // ignores the result code prints nothing. The serial number read behaves differently and
    // leaves its buffer as it was.
    EXPECT_EQ(VRDX4C_GetModelName(unit.handle, name.data()), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(name.text(), "");
    EXPECT_TRUE(name.guardsIntact());
}

TEST_F(IdentityTest, Tq580ModelNameComesFromTheIdentityRecord) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    Guarded<33> name;
    EXPECT_EQ(VRDX4C_GetModelName(tq580.handle, name.data()), VRDX4_OK);
    EXPECT_EQ(name.text(), "TQ580");
    const auto read = OnlyExchange();  // raw, so no completion poll
    EXPECT_EQ(read.page, 0xff00);
    EXPECT_EQ(read.code, 0x35);
    EXPECT_EQ(read.length, 24);

    // The name fills all 16 bytes of its field, yet only 15 characters come back: the final P is
    // dropped. Units differ here, as they return all 32 characters of a full field.
    tq580.model->SetRegister(0xff00, 0x35, Tq580Record("TQ000001", "ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(VRDX4C_GetModelName(tq580.handle, name.data()), VRDX4_OK);
    EXPECT_EQ(name.text(), "ABCDEFGHIJKLMNO");
    EXPECT_TRUE(name.guardsIntact());
}

// Serial numbers keep their padding, so callers get all 8 characters: "AB12" arrives with four
// trailing spaces, and a Tq580 serial "TQ7" with five.
TEST_F(IdentityTest, SerialNumberIsNotTrimmedAndFailureLeavesTheBuffer) {
    auto unit = AddSerialUnit(3);
    unit.model->SetRegister(0xff10, 2, Text("AB12    ", 8));
    Guarded<9> serial;
    EXPECT_EQ(VRDX4C_GetSerialNumber(unit.handle, serial.data()), VRDX4_OK);
    EXPECT_EQ(serial.text(), "AB12    ");
    EXPECT_EQ(serial.bytes[8], '\0');
    EXPECT_TRUE(serial.guardsIntact());
    // The serial frame is page 0xff10 low byte first, code 2, a zero where writes have 80, two
    // zero bytes in the PIN position, length 1 for the closing byte alone, then that byte: the low
    // 8 bits of the sum. Here 10+FF+02+01 is 0x112, giving 12.
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 02 00 00 00 01 00 12"));

    unit.model->InjectFault(Fault::RefusedStatus);
    Guarded<9> untouched;
    EXPECT_EQ(VRDX4C_GetSerialNumber(unit.handle, untouched.data()), VRDX4_ERR_FAIL);
    EXPECT_EQ(untouched.bytes[0], kGuard);

    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    tq580.model->SetRegister(0xff00, 0x35, Tq580Record("TQ7", "TQ580"));
    EXPECT_EQ(VRDX4C_GetSerialNumber(tq580.handle, serial.data()), VRDX4_OK);
    EXPECT_EQ(serial.text(), "TQ7     ");
}

TEST_F(IdentityTest, UnitWritesNeedControlAndPadWithNuls) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_SetModelName(unit.handle, "New"), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_SetSerialNumber(unit.handle, "S1"), VRDX4_ERR_NO_CONTROL);
    // The refusal is decided before anything is sent, so the device sees no exchange at all.
    EXPECT_EQ(Fake().log.Size(), 0u);

    HoldControl(unit, 0x0A0B);
    EXPECT_EQ(VRDX4C_SetModelName(unit.handle, "New"), VRDX4_OK);
    auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    // The PIN 0x0A0B goes out high byte first, ahead of the payload, unlike the page number in
    // serial frames, which is low byte first.
    Bytes expected = Hex("0A 0B");
    const Bytes field = Text("New", 32);
    expected.insert(expected.end(), field.begin(), field.end());
    EXPECT_EQ(wire[0].code, 1);
    EXPECT_EQ(wire[0].sent, expected);
    // The second exchange is the completion poll that follows a unit's write; its code is 7, not
    // that of the register written.
    EXPECT_EQ(wire[1].code, 7);

    // Longer texts are cut to the payload; nothing past it is read.
    Fake().log.Clear();
    const std::string longSerial = "123456789ABC";
    EXPECT_EQ(VRDX4C_SetSerialNumber(unit.handle, longSerial.c_str()), VRDX4_OK);
    EXPECT_EQ(Wire()[0].sent, Hex("0A 0B 31 32 33 34 35 36 37 38"));
    // The array holds exactly 8 characters and no NUL, so a setter that measured the string
    // without a limit would read beyond it.
    const std::array<char, 8> unterminated{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    EXPECT_EQ(VRDX4C_SetSerialNumber(unit.handle, unterminated.data()), VRDX4_OK);
    EXPECT_EQ(unit.model->Register(0xff10, 2), Text("ABCDEFGH", 8));

    // The write itself is accepted here; it is the completion reported afterwards that turns the
    // result into VRDX4_ERR_FAIL.
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_SetModelName(unit.handle, "X"), VRDX4_ERR_FAIL);
}

TEST_F(IdentityTest, SerialUnitWriteCarriesPinInTheHeader) {
    auto unit = AddSerialUnit(0);
    HoldControl(unit, 0x0102);
    EXPECT_EQ(VRDX4C_SetSerialNumber(unit.handle, "AB"), VRDX4_OK);
    // Byte 80 marks the write and 01 02 is the PIN. Length 09 00 counts the 8 payload bytes plus
    // the closing sum byte. All bytes before the last add up to 0x220, so the frame ends in 20.
    // Only one exchange is logged: no separate poll follows.
    EXPECT_EQ(OnlyExchange().sent, Hex("10 FF 02 80 01 02 09 00 41 42 00 00 00 00 00 00 20"));
}

// Both texts share one record, so changing either means reading all 24 bytes, replacing one field
// and writing everything back. No HoldControl call is made, the sent bytes start directly with the
// serial, and no sleep is recorded because nothing is polled afterwards.
TEST_F(IdentityTest, Tq580WritesRebuildTheRecordWithoutPinOrCompletion) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    Bytes stored = Text("SER", 8);  // a serial field with NULs: the kept field gets spaces
    const Bytes name = Text("TQ580", 16, ' ');
    stored.insert(stored.end(), name.begin(), name.end());
    tq580.model->SetRegister(0xff00, 0x35, stored);

    EXPECT_EQ(VRDX4C_SetModelName(tq580.handle, "A much longer model name"), VRDX4_OK);
    auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].exchange, sim::Exchange::FeatureGet);
    EXPECT_EQ(wire[1].exchange, sim::Exchange::FeatureSet);
    EXPECT_EQ(wire[1].page, 0xff00);
    EXPECT_EQ(wire[1].code, 0x35);
    // The new name is cut to 16 characters, and the untouched serial "SER" is sent back with its
    // five NULs turned into spaces.
    EXPECT_EQ(wire[1].sent, Tq580Record("SER", "A much longer mo"));
    EXPECT_TRUE(Fake().clock.Sleeps().empty());

    Fake().log.Clear();
    // A null model means only the serial is changed. There is one read and one write, and the name
    // stored by the previous call survives.
    EXPECT_EQ(VRDX4_SetSerialModel(tq580.handle, "S2", nullptr), VRDX4_OK);
    ASSERT_EQ(Wire().size(), 2u);
    EXPECT_EQ(Wire()[1].sent, Tq580Record("S2", "A much longer mo"));
    Guarded<9> serial;
    EXPECT_EQ(VRDX4C_GetSerialNumber(tq580.handle, serial.data()), VRDX4_OK);
    EXPECT_EQ(serial.text(), "S2      ");
}

// Without the old record the field to be kept is unknown, so a write would destroy it. The read's
// error is returned and the read stays the only exchange.
TEST_F(IdentityTest, Tq580WriteStopsWhenTheRecordCannotBeRead) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    tq580.model->InjectFault(Fault::NoReply);
    EXPECT_EQ(VRDX4C_SetSerialNumber(tq580.handle, "S"), sim::SimulatedMonitorBus::kErrorTimeout);
    EXPECT_EQ(OnlyExchange().exchange, sim::Exchange::FeatureGet);
}

TEST_F(IdentityTest, FirmwareVersionOnBothKinds) {
    auto unit = AddMonitorUnit();
    // Two 16-bit words, low byte first: 34 12 gives 0x1234. FF FF must come out as 65535 and not
    // -1, so the word is widened to int32_t without sign extension.
    unit.model->SetRegister(0xff10, 3, Hex("34 12 FF FF"));
    int32_t first = 0;
    int32_t second = 0;
    EXPECT_EQ(VRDX4_GetFirmVersion(unit.handle, &first, &second), VRDX4_OK);
    EXPECT_EQ(first, 0x1234);
    EXPECT_EQ(second, 0xFFFF);
    EXPECT_EQ(OnlyExchange().length, 6);

    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetFirmVersion(tq580.handle, &first, nullptr), VRDX4_OK);
    EXPECT_EQ(first, 2);
    const auto read = OnlyExchange();
    EXPECT_EQ(read.page, 0xff00);
    EXPECT_EQ(read.code, 0xd2);
    EXPECT_EQ(read.length, 4);

    Fake().log.Clear();
    // Both outputs may be null; the read is still carried out, as the log shows.
    EXPECT_EQ(VRDX4C_GetFirmVersion(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 1u);

    unit.model->InjectFault(Fault::TransferError);
    // Preset values show that a failed read writes neither output.
    first = second = 77;
    EXPECT_EQ(VRDX4C_GetFirmVersion(unit.handle, &first, &second), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(first, 77);
    EXPECT_EQ(second, 77);
}

TEST_F(IdentityTest, NullPointersAndBadHandlesSendNothing) {
    AddMonitorUnit();
    AddMonitorUnit(DeviceKind::Tq580, true);
    Fake().log.Clear();
    // These are the handles of the two devices just added, one of each kind. A null text on a good
    // handle gives VRDX4_ERR_FAIL, while the neighbouring handles in the next loop give
    // VRDX4_ERR_HANDLE.
    for (DeviceHandle handle : {0, 1000}) {
        EXPECT_EQ(VRDX4C_GetModelName(handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4C_GetSerialNumber(handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4C_SetModelName(handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(VRDX4C_SetSerialNumber(handle, nullptr), VRDX4_ERR_FAIL);
    }
    for (DeviceHandle handle : {-1, 1, 999, 1001}) {
        SCOPED_TRACE(handle);
        Guarded<33> name;
        Guarded<9> serial;
        int32_t first = 5;
        // The two parts keep their own failure behaviour even for a bad handle: the name is
        // emptied and the serial buffer is not touched.
        EXPECT_EQ(VRDX4_GetSerialModel(handle, serial.data(), name.data()), VRDX4_ERR_HANDLE);
        EXPECT_EQ(name.text(), "");
        EXPECT_EQ(serial.bytes[0], kGuard);
        EXPECT_EQ(VRDX4_SetSerialModel(handle, "S", "M"), VRDX4_ERR_HANDLE);
        EXPECT_EQ(VRDX4_GetFirmVersion(handle, &first, nullptr), VRDX4_ERR_HANDLE);
        EXPECT_EQ(first, 5);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// The combined calls skip a part whose pointer is null, and with both null they succeed without an
// exchange. A failure in one part does not stop the other, but it does decide the result.
TEST_F(IdentityTest, SerialModelRunsTheGivenPartsAndReportsTheFirstFailure) {
    auto unit = AddMonitorUnit();
    Guarded<33> name;
    Guarded<9> serial;
    EXPECT_EQ(VRDX4_GetSerialModel(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);

    EXPECT_EQ(VRDX4_GetSerialModel(unit.handle, nullptr, name.data()), VRDX4_OK);
    EXPECT_EQ(OnlyExchange().code, 1);
    EXPECT_EQ(name.text(), "Vardo Orbit Probe Mk-II");

    Fake().log.Clear();
    unit.model->InjectFault(Fault::TransferError, {0xff10, 2, Direction::Read});
    EXPECT_EQ(VRDX4_GetSerialModel(unit.handle, serial.data(), name.data()), sim::SimulatedMonitorBus::kErrorTransfer);
    // The name buffer already held this text from the call above, so the count of two exchanges is
    // what proves the name was read again after the serial read failed.
    EXPECT_EQ(Fake().log.Size(), 2u);
    EXPECT_EQ(name.text(), "Vardo Orbit Probe Mk-II");

    unit.model->InjectFault(Fault::TransferError, {0xff10, 1, Direction::Read});
    EXPECT_EQ(VRDX4_GetSerialModel(unit.handle, serial.data(), name.data()), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(serial.text(), "VRD00001");

    // Without control both writes are refused; the first refusal is the result.
    EXPECT_EQ(VRDX4_SetSerialModel(unit.handle, "S", "M"), VRDX4_ERR_NO_CONTROL);
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetSerialModel(unit.handle, "S9", "Model"), VRDX4_OK);
    EXPECT_EQ(unit.model->Register(0xff10, 2), Text("S9", 8));
    EXPECT_EQ(unit.model->Register(0xff10, 1), Text("Model", 32));
}

}  // namespace
}  // namespace vrdx4::test
