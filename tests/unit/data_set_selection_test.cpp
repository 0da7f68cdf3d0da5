/*
 * Tests how a colour data set is chosen and how its indexes, description and correction day are
 * stored. A cached flag per device says whether the factory set (codes 0x80 to 0x83) or the user
 * set (0x91 to 0x93) is current; selecting a set updates it, and the combined index and
 * date/description calls follow it. Single-item calls name their set themselves. Tests preset
 * registers or inject faults, then compare the exchanges on the colour data page with an expected
 * list. That shows where multi-step calls stop and which checks come before any traffic.
 */
#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using DataSetTest = DeviceTest;

// DataExchanges keeps only entries of this page. Completion polls run on page 0xff10, so they stay
// out of the expected lists.
constexpr uint16_t kPage = 0xff14;

// The exchanges on the colour data page, in order: (code, set?, payload without the PIN prefix).
struct DataExchange {
    int32_t code;
    bool write;
    // For a read this is the received data, also without its first two bytes.
    Bytes payload;
    bool operator==(const DataExchange&) const = default;
};

std::vector<DataExchange> DataExchanges() {
    std::vector<DataExchange> out;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page != kPage) continue;
        const bool write = entry.exchange == sim::Exchange::FeatureSet;
        const Bytes& array = write ? entry.sent : entry.received;
        // An array shorter than the two-byte prefix, as after a failed exchange, gives an empty
        // payload instead of an iterator past the end.
        out.push_back({entry.code, write, array.size() >= 2 ? Bytes(array.begin() + 2, array.end()) : Bytes{}});
    }
    return out;
}

std::vector<int32_t> ReadCodes() {
    std::vector<int32_t> codes;
    for (const auto& exchange : DataExchanges()) {
        if (!exchange.write) codes.push_back(exchange.code);
    }
    return codes;
}

// Copies the characters without a terminator, so a 16-character text makes a 16-byte payload.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST_F(DataSetTest, SelectionRefusesBadIndexesBeforeSending) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // A new device starts on the factory set. Switching to the user set first makes a wrongly
    // changed flag visible in the final check.
    SetUsesFactoryData(Dev(unit.handle), 0);
    // Only 0 (factory) and 3 (user) select a set, and the correction index must lie between 0 and
    // 3. Each pair breaks just one of the two rules, so each check is shown to work alone.
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {2, 0},  {-1, 0}, {4, 0},  {INT_MIN, 0},
                                                 {0, 4}, {0, -1}, {3, 4},  {3, -1}, {3, INT_MIN}};
    for (const auto& [dataIndex, correctionIndex] : cases) {
        EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, dataIndex, correctionIndex), VRDX4_ERR_PARAM)
            << dataIndex << "/" << correctionIndex;
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 0);
}

TEST_F(DataSetTest, SelectingTheFactorySetWritesIndexZeroThenTheCorrectionIndex) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetUsesFactoryData(Dev(unit.handle), 0);
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 0, 1), VRDX4_OK);
    // The order matters: the unit gets its data index first and the correction index after it.
    const std::vector<DataExchange> expected = {{0x80, true, Hex("00 00")}, {0x81, true, Hex("01 00")}};
    EXPECT_EQ(DataExchanges(), expected);
    EXPECT_EQ(Wire().size(), 4u);  // each write followed by one completion poll
    EXPECT_EQ(Fake().clock.Sleeps(), (std::vector<uint32_t>{100, 100}));
    // The cached flag moves to the factory set once both writes are confirmed.
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 1);
}

TEST_F(DataSetTest, SelectingTheUserSetWritesOnlyItsCorrectionIndexAndSwitchesTheSet) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 3, 2), VRDX4_OK);
    // The unit is not told about index 3. The choice of the user set lives only in the cached
    // flag, and just the correction index is sent.
    EXPECT_EQ(DataExchanges(), (std::vector<DataExchange>{{0x91, true, Hex("02 00")}}));
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 0);

    Fake().log.Clear();
    int32_t dataIndex = -1;
    int32_t correctionIndex = -1;
    // With the user set current, the data index 3 comes from the flag without an exchange; only
    // the correction index is read from the unit.
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &dataIndex, &correctionIndex), VRDX4_OK);
    EXPECT_EQ(dataIndex, 3);
    EXPECT_EQ(correctionIndex, 2);
    EXPECT_EQ(ReadCodes(), std::vector<int32_t>{0x91});

    Fake().log.Clear();
    std::array<char, 17> description{};
    int32_t year = 0;
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, description.data(), &year, nullptr, nullptr), VRDX4_OK);
    // The date and description call follows the same flag, so it now uses the user set's codes.
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0x92, 0x93}));
}

TEST_F(DataSetTest, SelectionStopsAtTheFirstFailureAndKeepsTheSet) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetUsesFactoryData(Dev(unit.handle), 0);
    // Lets the first write succeed and the second fail. The flag must stay on the user set, though
    // index 0 has already reached the unit and is not taken back.
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, 0x81, Direction::Write});
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 0, 1), VRDX4_ERR_FAIL);
    EXPECT_EQ(unit.model->WriteCount(kPage, 0x80), 1);
    EXPECT_EQ(unit.model->WriteCount(kPage, 0x81), 1);
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 0);

    unit.model->InjectFault(Fault::TransferError, {kPage, 0x80, Direction::Write});
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 0, 1), sim::SimulatedMonitorBus::kErrorTransfer);
    // WriteCount runs on through the whole test, so 1 is still the write from the first attempt;
    // the failed 0x80 write kept the second step from running.
    EXPECT_EQ(unit.model->WriteCount(kPage, 0x81), 1);

    SetUsesFactoryData(Dev(unit.handle), 1);
    // The same rule in the other direction: a failed user selection leaves the factory set
    // current. A failed completion is reported as VRDX4_ERR_FAIL, while a transfer error keeps its
    // own code.
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, 0x91, Direction::Write});
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 3, 0), VRDX4_ERR_FAIL);
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 1);
}

TEST_F(DataSetTest, SelectionPassesGatewayRefusalsOn) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 3, 0), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 0, 0), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(-1, 3, 0), VRDX4_ERR_HANDLE);
    // Neither -1 nor 7 names a device here; both indexes are valid, so the refusal can only come
    // from the handle.
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(7, 0, 0), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(GetUsesFactoryData(Dev(unit.handle)), 1);
}

TEST_F(DataSetTest, FreshDeviceReportsTheFactoryIndexesTheUnitHolds) {
    auto unit = AddMonitorUnit();
    // The index is the low byte; the 07 above it is dropped and the result is 2.
    unit.model->SetRegister(kPage, 0x80, Hex("02 07"));
    // Gives 9. The correction index is not limited when read, although a write above 3 is refused.
    unit.model->SetRegister(kPage, 0x81, Hex("09 FF"));
    int32_t dataIndex = -1;
    int32_t correctionIndex = -1;
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &dataIndex, &correctionIndex), VRDX4_OK);
    EXPECT_EQ(dataIndex, 2);
    EXPECT_EQ(correctionIndex, 9);
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0x80, 0x81}));

    // Null outputs skip only the stores: both indexes are still read.
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0x80, 0x81}));
}

TEST_F(DataSetTest, DataIndexReadFailuresStopWhereTheyHappen) {
    auto unit = AddMonitorUnit();
    // 5 is not a valid factory data index. The call fails at this step, stores nothing and does
    // not read the correction index.
    unit.model->SetRegister(kPage, 0x80, Hex("05 00"));
    int32_t dataIndex = -1;
    int32_t correctionIndex = -1;
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &dataIndex, &correctionIndex), VRDX4_ERR_FAIL);
    EXPECT_EQ(dataIndex, -1);
    EXPECT_EQ(correctionIndex, -1);
    EXPECT_EQ(ReadCodes(), std::vector<int32_t>{0x80});

    unit.model->SetRegister(kPage, 0x80, Hex("01 00"));
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x81, Direction::Read});
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &dataIndex, &correctionIndex),
              sim::SimulatedMonitorBus::kErrorTransfer);
    // The data index is stored before the correction index is requested, so after a failure in the
    // second step the caller holds a new first value and an old second one.
    EXPECT_EQ(dataIndex, 1);
    EXPECT_EQ(correctionIndex, -1);

    SetUsesFactoryData(Dev(unit.handle), 0);
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x91, Direction::Read});
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &dataIndex, &correctionIndex),
              sim::SimulatedMonitorBus::kErrorTransfer);
    // In the user set the data index needs no exchange, so 3 is stored even though the only read
    // of the call fails.
    EXPECT_EQ(dataIndex, 3);
    EXPECT_EQ(correctionIndex, -1);
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(-1, &dataIndex, &correctionIndex), VRDX4_ERR_HANDLE);
}

TEST_F(DataSetTest, FactoryDataIndexCommands) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataIndex(unit.handle, nullptr), VRDX4_ERR_FAIL);
    // Allowed are 0, 1 and 2. 256 has a low byte of 0 and would pass if the value were cut to a
    // byte before the check.
    for (int32_t bad : {3, -1, 256, INT_MIN})
        EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataIndex(unit.handle, bad), VRDX4_ERR_PARAM);
    // VRDX4_ERR_PARAM and not VRDX4_ERR_HANDLE: the range is checked before the handle.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataIndex(-1, 3), VRDX4_ERR_PARAM);
    EXPECT_EQ(Fake().log.Size(), 0u);

    // No sensor-mode gate on the indexes.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataIndex(unit.handle, 2), VRDX4_OK);
    EXPECT_EQ(DataExchanges(), (std::vector<DataExchange>{{0x80, true, Hex("02 00")}}));

    // Only the low byte is judged, so "02 FF" is a valid 2. A low byte above 2 fails the call and
    // stores 0.
    const std::pair<Bytes, std::pair<int32_t, int32_t>> replies[] = {
        {Hex("00 00"), {VRDX4_OK, 0}},
        {Hex("02 FF"), {VRDX4_OK, 2}},
        {Hex("03 00"), {VRDX4_ERR_FAIL, 0}},
        {Hex("FF 00"), {VRDX4_ERR_FAIL, 0}},
    };
    for (const auto& [reply, expected] : replies) {
        unit.model->SetRegister(kPage, 0x80, reply);
        int32_t index = -1;
        EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataIndex(unit.handle, &index), expected.first);
        EXPECT_EQ(index, expected.second);
    }
    int32_t index = -1;
    unit.model->InjectFault(Fault::NoReply);
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataIndex(unit.handle, &index), sim::SimulatedMonitorBus::kErrorTimeout);
    // A failed exchange also stores 0 here. VRDX4_GetColorSensorDataIndex behaves differently and
    // leaves its outputs alone when the index read fails.
    EXPECT_EQ(index, 0);
}

TEST_F(DataSetTest, CorrectionDataIndexCommandsOfBothSets) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // Pairs the read and write function of one set so that the same checks run on both. VRDX4_CALL
    // has to be part of the pointer types, since they must match the exported functions' calling
    // convention.
    struct Set {
        int32_t(VRDX4_CALL* get)(int32_t, uint16_t*);
        int32_t(VRDX4_CALL* set)(int32_t, uint16_t);
        int32_t code;
    };
    for (const Set& s :
         {Set{VRDX4C_GetColorSensorFactoryCorrectionDataIndex, VRDX4C_SetColorSensorFactoryCorrectionDataIndex, 0x81},
          Set{VRDX4C_GetColorSensorUserCorrectionDataIndex, VRDX4C_SetColorSensorUserCorrectionDataIndex, 0x91}}) {
        SCOPED_TRACE(s.code);
        Fake().log.Clear();
        EXPECT_EQ(s.get(unit.handle, nullptr), VRDX4_ERR_FAIL);
        // These two setters answer a bad index with VRDX4_ERR_FAIL, whereas the data index setter
        // uses VRDX4_ERR_PARAM. The call on -1 below shows that the index is checked before the
        // handle.
        EXPECT_EQ(s.set(unit.handle, 4), VRDX4_ERR_FAIL);
        EXPECT_EQ(s.set(unit.handle, 0xFFFF), VRDX4_ERR_FAIL);
        EXPECT_EQ(s.set(-1, 4), VRDX4_ERR_FAIL);
        EXPECT_EQ(Fake().log.Size(), 0u);
        EXPECT_EQ(s.set(unit.handle, 3), VRDX4_OK);
        EXPECT_EQ(DataExchanges(), (std::vector<DataExchange>{{s.code, true, Hex("03 00")}}));

        unit.model->SetRegister(kPage, static_cast<uint8_t>(s.code), Hex("09 AA"));
        uint16_t index = 0xFFFF;
        EXPECT_EQ(s.get(unit.handle, &index), VRDX4_OK);
        EXPECT_EQ(index, 9);
        unit.model->InjectFault(Fault::TransferError);
        // Starts from a non-zero value so that the 0 stored on failure can be seen.
        index = 0xFFFF;
        EXPECT_EQ(s.get(unit.handle, &index), sim::SimulatedMonitorBus::kErrorTransfer);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(s.get(-1, &index), VRDX4_ERR_HANDLE);
    }
}

TEST_F(DataSetTest, DescriptionReadStoresSixteenBytesAndATerminator) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPage, 0x82, Text("ABCDEFGHIJKLMNOP"));
    // The second byte is 00 and others are not printable. All sixteen must arrive, so the copy
    // goes by length and not by terminator.
    unit.model->SetRegister(kPage, 0x92, Hex("41 00 FF 80 01 02 03 04 05 06 07 08 09 0A 0B 0C"));
    // Sixteen characters, a terminator at index 16 and three guard characters from index 17. A
    // caller therefore has to supply at least 17 characters.
    std::array<char, 20> buffer;
    buffer.fill('#');
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataDesc(unit.handle, buffer.data()), VRDX4_OK);
    EXPECT_EQ(std::string(buffer.data()), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(buffer[17], '#');
    // Sixteen bytes of text plus the two-byte prefix.
    EXPECT_EQ(Wire()[0].length, 18);

    buffer.fill('#');
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataDesc(unit.handle, buffer.data()), VRDX4_OK);
    // The last two bytes are the added terminator and 23, the '#' that was already there.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 18), Hex("41 00 FF 80 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 23"));

    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataDesc(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataDesc(-1, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);

    // After a failed read not even the terminator is written, so '#' must remain at both ends of
    // the 17 characters a good read fills.
    buffer.fill('#');
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataDesc(unit.handle, buffer.data()), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(buffer[16], '#');
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataDesc(-1, buffer.data()), VRDX4_ERR_HANDLE);
}

TEST_F(DataSetTest, DescriptionWriteSendsSixteenBytes) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // The factory description is refused in sensor mode 0; the user description would be accepted
    // without this.
    SetCachedSensorMode(Dev(unit.handle), 1);
    // No terminator follows the sixteen characters, so the call must stop at sixteen and not look
    // for one.
    const char full[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(unit.handle, full), VRDX4_OK);
    // A short text is sent zero-filled; exactly four bytes are readable here.
    const char shortText[4] = {'A', 'b', 'c', '\0'};
    EXPECT_EQ(VRDX4C_SetColorSensorUserDataDesc(unit.handle, shortText), VRDX4_OK);
    const char empty[1] = {'\0'};
    EXPECT_EQ(VRDX4C_SetColorSensorUserDataDesc(unit.handle, empty), VRDX4_OK);
    const auto exchanges = DataExchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0], (DataExchange{0x82, true, Text("0123456789ABCDEF")}));
    EXPECT_EQ(exchanges[1], (DataExchange{0x92, true, Hex("41 62 63 00 00 00 00 00 00 00 00 00 00 00 00 00")}));
    // An empty text is not a request to skip the write: it sends sixteen zero bytes.
    EXPECT_EQ(exchanges[2], (DataExchange{0x92, true, Bytes(16, 0)}));
    EXPECT_EQ(Wire()[0].length, 18);
}

TEST_F(DataSetTest, DescriptionWriteRefusals) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const char text[] = "calibrated";
    // Sensor mode 0 refuses factory items before any other check; the user item has no gate.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(unit.handle, text), VRDX4_ERR_NOT_AVAILABLE);
    // Mode 0 wins over the null text, so the mode gate comes first.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(unit.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(-1, text), VRDX4_ERR_HANDLE);
    // With no device the gate lets the call through and the null text is found next, giving
    // VRDX4_ERR_FAIL. A valid text on the same handle gets as far as VRDX4_ERR_HANDLE. The order
    // is thus gate, pointer, handle.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(-1, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_SetColorSensorUserDataDesc(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4C_SetColorSensorUserDataDesc(unit.handle, text), VRDX4_OK);

    auto other = AddMonitorUnit();
    SetCachedSensorMode(Dev(other.handle), 1);
    // Removes the successful user write above so that the final count covers only the refused
    // call.
    Fake().log.Clear();
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataDesc(other.handle, text), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(DataSetTest, CorrectDayIsWrittenAsFourTwoTwoCharacters) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetCachedSensorMode(Dev(unit.handle), 1);
    // The year is padded with spaces to four characters, month and day with zeros to two. So 7,
    // 10, 0 becomes "   7", "10", "00". The list includes the upper limits 3000, 12 and 31, and 0
    // is accepted in all three fields.
    const std::tuple<int32_t, int32_t, int32_t, const char*> cases[] = {
        {2010, 1, 25, "20100125"},  {999, 1, 2, " 9990102"}, {0, 0, 0, "   00000"},
        {3000, 12, 31, "30001231"}, {7, 10, 0, "   71000"},
    };
    for (const auto& [year, month, day, text] : cases) {
        Fake().log.Clear();
        EXPECT_EQ(VRDX4C_SetColorSensorUserDataCorrectDay(unit.handle, year, month, day), VRDX4_OK);
        EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataCorrectDay(unit.handle, year, month, day), VRDX4_OK);
        EXPECT_EQ(DataExchanges(), (std::vector<DataExchange>{{0x93, true, Text(text)}, {0x83, true, Text(text)}}));
    }
}

TEST_F(DataSetTest, CorrectDayOutOfRangeIsRefusedBeforeSending) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    SetCachedSensorMode(Dev(unit.handle), 1);
    // The first six rows step just outside one limit each: 3000, 12 and 31 at the top and 0 at the
    // bottom. The extreme integers must be refused as well, before any text is formed.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {3001, 1, 1}, {1, 13, 1}, {1, 1, 32}, {-1, 1, 1}, {1, -1, 1}, {1, 1, -1}, {INT_MIN, 0, 0}, {INT_MAX, 0, 0},
    };
    for (const auto& [year, month, day] : cases) {
        EXPECT_EQ(VRDX4C_SetColorSensorUserDataCorrectDay(unit.handle, year, month, day), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataCorrectDay(unit.handle, year, month, day), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorUserDataCorrectDay(-1, year, month, day), VRDX4_ERR_PARAM);
    }
    // With mode 0 the factory write is refused for a valid and an invalid date alike, so the gate
    // comes before the range check.
    SetCachedSensorMode(Dev(unit.handle), 0);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataCorrectDay(unit.handle, 3001, 1, 1), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataCorrectDay(unit.handle, 2010, 1, 1), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryDataCorrectDay(-1, 2010, 1, 1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(DataSetTest, CorrectDayIsReadFieldByField) {
    auto unit = AddMonitorUnit();
    // The eight bytes are cut into fields of 4, 2 and 2, and each is parsed alone: leading white
    // space and a sign are accepted, and parsing stops at the first other character. "1x3412 9"
    // splits into "1x34", "12" and " 9", giving 1, 12 and 9. A field without a leading number
    // gives 0, and the limits of the write are not applied.
    const std::tuple<Bytes, int32_t, int32_t, int32_t> cases[] = {
        {Text("20100125"), 2010, 1, 25},
        {Text(" 9990102"), 999, 1, 2},
        {Bytes(8, 0), 0, 0, 0},
        {Text("abcdefgh"), 0, 0, 0},
        {Text("-12+3 -4"), -12, 3, -4},
        {Text("1x3412 9"), 1, 12, 9},
        {Hex("FF FF FF FF 80 80 C3 A9"), 0, 0, 0},
        {Text("\t+5\n0701"), 5, 7, 1},
    };
    for (const auto& [reply, year, month, day] : cases) {
        unit.model->SetRegister(kPage, 0x83, reply);
        int32_t y = -7, m = -7, d = -7;
        EXPECT_EQ(VRDX4C_GetColorSensorFactoryDataCorrectDay(unit.handle, &y, &m, &d), VRDX4_OK);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(year, month, day));
    }
    Fake().log.Clear();
    // Null outputs do not save the exchange: the record is still read, with a length of 10 for
    // eight characters and the two-byte prefix.
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataCorrectDay(unit.handle, nullptr, nullptr, nullptr), VRDX4_OK);
    ASSERT_EQ(Wire().size(), 1u);
    EXPECT_EQ(Wire()[0].code, 0x93);
    EXPECT_EQ(Wire()[0].length, 10);

    int32_t y = -7, m = -7, d = -7;
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataCorrectDay(unit.handle, &y, &m, &d),
              sim::SimulatedMonitorBus::kErrorTransfer);
    // A failed read leaves all three outputs as they were.
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(-7, -7, -7));
    EXPECT_EQ(VRDX4C_GetColorSensorUserDataCorrectDay(-1, &y, &m, &d), VRDX4_ERR_HANDLE);
}

TEST_F(DataSetTest, SetDateDescWritesTheCurrentSetAndStopsAtTheFirstFailure) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const char text[] = "user set";
    // A null text leaves out the description, and a zero in the date leaves out the correction
    // day. With both left out nothing is sent, and the factory set's mode gate is not consulted
    // either.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, nullptr, 2010, 0, 25), VRDX4_OK);
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, nullptr, 0, 0, 0), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);

    // Factory set in sensor mode 0: refused, nothing sent.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 2010, 1, 25), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, nullptr, 2010, 1, 25), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);

    SetUsesFactoryData(Dev(unit.handle), 0);
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 2010, 1, 25), VRDX4_OK);
    // Day 0 skips the date, so this call adds only a third write, the description.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 2010, 1, 0), VRDX4_OK);
    const Bytes description = Hex("75 73 65 72 20 73 65 74 00 00 00 00 00 00 00 00");
    EXPECT_EQ(DataExchanges(),
              (std::vector<DataExchange>{
                  {0x92, true, description}, {0x93, true, Text("20100125")}, {0x92, true, description}}));

    Fake().log.Clear();
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, 0x92, Direction::Write});
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 2010, 1, 25), VRDX4_ERR_FAIL);
    // Still the one date write from the successful call earlier: the failed description kept this
    // date from being sent.
    EXPECT_EQ(unit.model->WriteCount(kPage, 0x93), 1);
    // The description is written before the date is checked, so month 13 is reported only after
    // the new text has reached the unit.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 2010, 13, 25), VRDX4_ERR_PARAM);
    EXPECT_EQ(unit.model->WriteCount(kPage, 0x93), 1);

    // Back on the factory set, with a mode that lets its writes through, the same call must use
    // 0x82 and 0x83.
    SetUsesFactoryData(Dev(unit.handle), 1);
    SetCachedSensorMode(Dev(unit.handle), 1);
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, text, 1999, 12, 31), VRDX4_OK);
    EXPECT_EQ(DataExchanges(), (std::vector<DataExchange>{{0x82, true, description}, {0x83, true, Text("19991231")}}));
}

TEST_F(DataSetTest, GetDateDescReadsOnlyWhatIsAskedFor) {
    auto unit = AddMonitorUnit();
    // Exactly sixteen characters, so together with the terminator it fills the 17-character buffer
    // below.
    unit.model->SetRegister(kPage, 0x82, Text("factory data set"));
    unit.model->SetRegister(kPage, 0x83, Text("20100125"));
    std::array<char, 17> description{};
    int32_t year = -1, month = -1, day = -1;
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, description.data(), &year, &month, &day), VRDX4_OK);
    EXPECT_STREQ(description.data(), "factory data set");
    EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(2010, 1, 25));
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0x82, 0x83}));

    Fake().log.Clear();
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, nullptr, nullptr, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);
    day = -1;
    // One date output is enough to have the whole date record read.
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, nullptr, nullptr, nullptr, &day), VRDX4_OK);
    EXPECT_EQ(day, 25);
    EXPECT_EQ(ReadCodes(), std::vector<int32_t>{0x83});

    Fake().log.Clear();
    // Reset to -1 so that a date fetched after the failed description read would be noticed.
    year = month = day = -1;
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x82, Direction::Read});
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, description.data(), &year, &month, &day),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(ReadCodes(), std::vector<int32_t>{0x82});
    EXPECT_EQ(year, -1);

    // Now the description succeeds and the date fails, which must leave the three date outputs at
    // -1.
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x83, Direction::Read});
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, description.data(), &year, &month, &day),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(-1, -1, -1));
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(-1, description.data(), &year, &month, &day), VRDX4_ERR_HANDLE);
}

TEST_F(DataSetTest, ExportedCallsWaitForTheBusyFlagAndSendNothingWhenItStaysClaimed) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    int32_t value = 0;
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 3, 0), VRDX4_ERR_BUSY);
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(unit.handle, &value, &value), VRDX4_ERR_BUSY);
    // The device is on the factory set in sensor mode 0, which would give VRDX4_ERR_NOT_AVAILABLE.
    // VRDX4_ERR_BUSY shows that the flag is waited for before that gate.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(unit.handle, "x", 2010, 1, 1), VRDX4_ERR_BUSY);
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(unit.handle, nullptr, &value, nullptr, nullptr), VRDX4_ERR_BUSY);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // Four calls that each sleep 300 times for 200, which makes 1200.
    EXPECT_EQ(Fake().clock.CountOf(200), 4u * 300u);
    Registry().LookupDevice(unit.handle)->busy.Release();
    // Once the holder releases the flag the same selection goes through, and afterwards the flag
    // is free again.
    EXPECT_EQ(VRDX4_SetColorSensorDataIndex(unit.handle, 3, 0), VRDX4_OK);
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

}  // namespace
}  // namespace vrdx4::test
