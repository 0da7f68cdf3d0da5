/*
 * Checks how 54 correction values travel between a caller's array and a simulated device as one
 * text record. A sensor unit moves the 647-byte record in a single exchange, while a TQ580 moves
 * it as three pieces, each chosen by a one-byte selection write. The tests set up control, cached
 * sensor mode and faults, call the read or write function, then compare the return code, the array
 * and the recorded exchanges. Log and clock belong to the shared Fake(), so loops clear them
 * before comparing again.
 */
#include <array>
#include <cmath>
#include <limits>

#include "correction_test_records.h"

namespace vrdx4::test {
namespace {

using CorrectionValuesTest = DeviceTest;
using Values = std::array<double, 54>;

// Lies outside the 0 to 53 that IndexValues produces and differs from the 0.0 that undecodable
// text yields, so an element still holding it was not stored.
constexpr double kUntouched = -7.0;
Values Untouched() {
    Values values{};
    values.fill(kUntouched);
    return values;
}

using ValuesRead = int32_t(VRDX4_CALL*)(int32_t, double*);
using ValuesWrite = int32_t(VRDX4_CALL*)(int32_t, const double*);

// One row per data set lets the same test body run against both. wholeCode carries the record in
// one exchange, piecesCode carries a TQ580 piece, and the selection goes to piecesCode - 1, for
// example 0x8d before 0x8e.
struct DataSet {
    const char* name;
    ValuesRead read;
    ValuesWrite write;
    int32_t wholeCode;
    int32_t piecesCode;
};
const DataSet kDataSets[] = {
    {"factory", VRDX4C_GetColorSensorFactoryCorrecttionData, VRDX4C_SetColorSensorFactoryCorrecttionData, 0x87, 0x8e},
    {"user", VRDX4C_GetColorSensorUserCorrecttionData, VRDX4C_SetColorSensorUserCorrecttionData, 0x97, 0x9e},
};

// Pins the order built by CorrectionRecordOf, on which the expected bytes of the other tests rest.
// Text n starts at byte 12 * n and, with n = 18 * c + 2 * t + b, holds element 27 * b + 3 * t + c.
// Offset 420 is text 35, so c = 1, t = 8, b = 1 and the element is 27 + 24 + 1 = 52.
TEST_F(CorrectionValuesTest, RecordListsComponentsAcrossBothBlocks) {
    const Bytes record = CorrectionRecordOf(IndexValues());
    ASSERT_EQ(record.size(), 647u);
    const std::pair<size_t, const char*> texts[] = {
        {0, "0.000000000"},   {12, "27.00000000"},  {24, "3.000000000"},  {36, "30.00000000"},
        {192, "24.00000000"}, {204, "51.00000000"}, {216, "1.000000000"}, {228, "28.00000000"},
        {420, "52.00000000"}, {432, "2.000000000"}, {444, "29.00000000"}, {636, "53.00000000"},
    };
    for (const auto& [offset, text] : texts) EXPECT_EQ(TextAt(record, offset), text) << offset;
    for (size_t n = 0; n < 53; ++n) EXPECT_EQ(record[12 * n + 11], ',') << n;
    EXPECT_EQ(record[646], '0');
}

TEST_F(CorrectionValuesTest, SensorUnitMovesTheWholeRecordInOneExchange) {
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        auto unit = AddMonitorUnit();
        // The factory write returns VRDX4_ERR_NOT_AVAILABLE while the cached sensor mode is 0, so
        // the shared body sets 1 for both data sets.
        SetCachedSensorMode(Dev(unit.handle), 1);
        HoldControl(unit);
        const Values values = IndexValues();
        ASSERT_EQ(set.write(unit.handle, values.data()), VRDX4_OK);
        const Bytes record = CorrectionRecordOf(values);
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, set.wholeCode, record, 649}}));
        EXPECT_EQ(Wire().size(), 2u);  // the write and one completion poll
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});

        // No register is loaded by hand: the model answers the read with what the write left
        // there, so equal arrays show that decoding undoes encoding.
        Fake().log.Clear();
        Values read = Untouched();
        ASSERT_EQ(set.read(unit.handle, read.data()), VRDX4_OK);
        EXPECT_EQ(read, values);
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, set.wholeCode, {}, 649}}));
        EXPECT_EQ(Wire().size(), 1u);
        Fake().log.Clear();
        Fake().clock.Reset();
    }
}

TEST_F(CorrectionValuesTest, SerialUnitSendsTheRecordInOnePacket) {
    auto unit = AddSerialUnit();
    HoldControl(unit);
    const Values values = IndexValues();
    ASSERT_EQ(VRDX4C_SetColorSensorUserCorrecttionData(unit.handle, values.data()), VRDX4_OK);
    EXPECT_EQ(unit.model->Register(kPageColourData, 0x97), CorrectionRecordOf(values));
    EXPECT_EQ(Wire().size(), 1u);
}

// A piece is 215 bytes: 18 texts of 11 characters and the 17 commas between them. Pieces start 216
// bytes apart, so the commas at offsets 215 and 431 are not sent, and 3 * 215 + 2 gives back 647.
// Since the record lists components outermost, piece j holds component j of the 18 triples.
TEST_F(CorrectionValuesTest, Tq580WritesThreeSelectedPiecesWithoutTheCommasBetweenThem) {
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
        SetCachedSensorMode(Dev(tq580.handle), 1);
        HoldControl(tq580);
        const Values values = IndexValues();
        ASSERT_EQ(set.write(tq580.handle, values.data()), VRDX4_OK);
        const Bytes record = CorrectionRecordOf(values);
        const auto piece = [&](size_t j) {
            return Bytes(record.begin() + static_cast<std::ptrdiff_t>(216 * j),
                         record.begin() + static_cast<std::ptrdiff_t>(216 * j + 215));
        };
        const int32_t select = set.piecesCode - 1;
        // The selection has to come before its piece, because the piece exchange carries no piece
        // number. Lengths include the two-byte PIN prefix: 1 + 2 = 3 and 215 + 2 = 217.
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{
                                         {true, select, {0}, 3},
                                         {true, set.piecesCode, piece(0), 217},
                                         {true, select, {1}, 3},
                                         {true, set.piecesCode, piece(1), 217},
                                         {true, select, {2}, 3},
                                         {true, set.piecesCode, piece(2), 217},
                                     }));
        EXPECT_EQ(piece(1).front(), '1');
        EXPECT_EQ(piece(2).back(), '0');
        // Each write is followed by one poll of the device's own status.
        const auto wire = Wire();
        ASSERT_EQ(wire.size(), 12u);
        EXPECT_EQ(wire[1].page, kPageTq580Status);
        EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>(6, 100));
        Fake().log.Clear();
        Fake().clock.Reset();
    }
}

// Control is held even for a read, since the selections are writes. ServePieces answers from the
// register those writes fill, so a wrong selection would return the wrong part of the record. The
// sensor mode is left alone because it does not gate reads.
TEST_F(CorrectionValuesTest, Tq580ReadsThreeSelectedPieces) {
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
        HoldControl(tq580);
        ServePieces(*tq580.model, set.piecesCode, CorrectionRecordOf(IndexValues()));
        Values read = Untouched();
        ASSERT_EQ(set.read(tq580.handle, read.data()), VRDX4_OK);
        EXPECT_EQ(read, IndexValues());
        const int32_t select = set.piecesCode - 1;
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{
                                         {true, select, {0}, 3},
                                         {false, set.piecesCode, {}, 217},
                                         {true, select, {1}, 3},
                                         {false, set.piecesCode, {}, 217},
                                         {true, select, {2}, 3},
                                         {false, set.piecesCode, {}, 217},
                                     }));
        EXPECT_EQ(Wire().size(), 12u);  // every selection and every read polls once
        Fake().log.Clear();
    }
}

// Breaks the factory read at each of the three pieces in four ways. The pieces finished earlier
// must stay in the caller's array, and all four causes come back as VRDX4_ERR_FAIL instead of the
// gateway's own code.
TEST_F(CorrectionValuesTest, Tq580PieceReadFailureKeepsTheEarlierPieces) {
    enum class Where { SelectionRefused, SelectionTransfer, PieceCompletion, PieceTransfer };
    const FaultMatch selection{kPageColourData, 0x8d, Direction::Write};
    const FaultMatch pieceRead{kPageColourData, 0x8e, Direction::Read};
    const Bytes record = CorrectionRecordOf(IndexValues());
    for (const Where where :
         {Where::SelectionRefused, Where::SelectionTransfer, Where::PieceCompletion, Where::PieceTransfer}) {
        for (size_t failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(where) << ", piece " << failing);
            Fake().log.Clear();
            auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
            HoldControl(tq580);
            // A fault hits the next matching exchange and is then used up, so arming it up front
            // breaks the first selection. That suits only failing == 0; for later pieces the read
            // handler arms it.
            if (where == Where::SelectionTransfer && failing == 0) {
                tq580.model->InjectFault(Fault::TransferError, selection);
            }
            // Stores the selection itself, because the read handler looks it up in the register.
            // For the failing piece it then refuses the write by returning false, or arms a fault
            // for the read of 0x8e that follows.
            tq580.model->OnWrite(kPageColourData, 0x8d, [&](DeviceModel& model, std::span<const uint8_t> payload) {
                model.SetRegister(kPageColourData, 0x8d, Bytes(payload.begin(), payload.end()));
                if (payload[0] != failing) return true;
                if (where == Where::PieceCompletion) model.InjectFault(Fault::FailedCompletion, pieceRead);
                if (where == Where::PieceTransfer) model.InjectFault(Fault::TransferError, pieceRead);
                return where != Where::SelectionRefused;
            });
            tq580.model->OnRead(kPageColourData, 0x8e, [&](DeviceModel& model, size_t) {
                const size_t piece = model.Register(kPageColourData, 0x8d).at(0);
                // Arming waits until the earlier selections have gone through. With failing = 2
                // the fault is armed while piece 1 is read, so selections 0 and 1 pass and
                // selection 2 breaks.
                if (where == Where::SelectionTransfer && piece + 1 == failing) {
                    model.InjectFault(Fault::TransferError, selection);
                }
                return Bytes(record.begin() + static_cast<std::ptrdiff_t>(216 * piece),
                             record.begin() + static_cast<std::ptrdiff_t>(216 * piece + 215));
            });
            Values read = Untouched();
            EXPECT_EQ(VRDX4C_GetColorSensorFactoryCorrecttionData(tq580.handle, read.data()), VRDX4_ERR_FAIL);
            // The piece number of element i is i % 3. With failing = 1, elements 0, 3 and so on up
            // to 51 hold their index and the other 36 keep -7, so the broken piece stores nothing.
            for (size_t i = 0; i < 54; ++i) {
                EXPECT_EQ(read[i], i % 3 < failing ? static_cast<double>(i) : kUntouched) << i;
            }
            std::vector<int32_t> expected;
            for (size_t piece = 0; piece < failing; ++piece) expected.insert(expected.end(), {0x8d, 0x8e});
            expected.push_back(0x8d);
            if (where == Where::PieceCompletion || where == Where::PieceTransfer) expected.push_back(0x8e);
            std::vector<int32_t> codes;
            for (const auto& exchange : ColourExchanges()) codes.push_back(exchange.code);
            EXPECT_EQ(codes, expected);
        }
    }
}

TEST_F(CorrectionValuesTest, Tq580WriteFailureEndsTheTransfer) {
    for (const bool selectionFails : {true, false}) {
        for (size_t failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(testing::Message() << (selectionFails ? "selection " : "piece ") << failing);
            Fake().log.Clear();
            auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
            HoldControl(tq580);
            size_t pieces = 0;
            tq580.model->OnWrite(kPageColourData, 0x9d, [&](DeviceModel&, std::span<const uint8_t> payload) {
                return !selectionFails || payload[0] != failing;
            });
            // A piece's bytes do not say which piece they are, so the handler counts them. The ||
            // keeps the count at 0 when selections are the ones to fail.
            tq580.model->OnWrite(kPageColourData, 0x9e, [&](DeviceModel&, std::span<const uint8_t>) {
                return selectionFails || pieces++ != failing;
            });
            const Values values = IndexValues();
            EXPECT_EQ(VRDX4C_SetColorSensorUserCorrecttionData(tq580.handle, values.data()), VRDX4_ERR_FAIL);
            std::vector<int32_t> expected;
            for (size_t piece = 0; piece < failing; ++piece) expected.insert(expected.end(), {0x9d, 0x9e});
            expected.push_back(0x9d);
            if (!selectionFails) expected.push_back(0x9e);
            EXPECT_EQ(WrittenCodes(), expected);
        }
    }
}

// A transfer error on the first selection ends the call before a status poll and before the first
// piece. One sleep of 100 is still recorded, the same as for each write of a successful transfer.
TEST_F(CorrectionValuesTest, Tq580TransferFailureEndsThePieceTransferWithoutWaiting) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    HoldControl(tq580);
    tq580.model->InjectFault(Fault::TransferError, {kPageColourData, 0x9d, Direction::Write});
    const Values values = IndexValues();
    EXPECT_EQ(VRDX4C_SetColorSensorUserCorrecttionData(tq580.handle, values.data()), VRDX4_ERR_FAIL);
    EXPECT_EQ(Wire().size(), 1u);  // the refused selection, no status poll
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});
}

// The TQ580 read is refused without control too, as its selections are writes. Bad handles give
// the same VRDX4_ERR_FAIL, and sensor mode 1 keeps the factory write from stopping at its gate
// first.
TEST_F(CorrectionValuesTest, Tq580WithoutControlOrUnknownHandleFailsAndSendsNothing) {
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    SetCachedSensorMode(Dev(tq580.handle), 1);
    const Values values = IndexValues();
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        for (int32_t handle : {tq580.handle, -1, 1, 1001, 999}) {
            SCOPED_TRACE(handle);
            Values read = Untouched();
            EXPECT_EQ(set.read(handle, read.data()), VRDX4_ERR_FAIL);
            EXPECT_EQ(set.write(handle, values.data()), VRDX4_ERR_FAIL);
            EXPECT_EQ(VRDX4C_GetColorSensorCurrentCorrecttionData(handle, read.data()), VRDX4_ERR_FAIL);
            EXPECT_EQ(read, Untouched());
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionValuesTest, NullArraysFailBeforeAnyExchange) {
    auto unit = AddMonitorUnit();
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    for (const auto& device : {unit, tq580}) {
        SetCachedSensorMode(Dev(device.handle), 1);
        HoldControl(device);
        for (const DataSet& set : kDataSets) {
            EXPECT_EQ(set.read(device.handle, nullptr), VRDX4_ERR_FAIL);
            EXPECT_EQ(set.write(device.handle, nullptr), VRDX4_ERR_FAIL);
        }
        EXPECT_EQ(VRDX4C_GetColorSensorCurrentCorrecttionData(device.handle, nullptr), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// A new device has cached sensor mode 0. The gate comes ahead of the null check, so a null array
// also gives VRDX4_ERR_NOT_AVAILABLE, on both device kinds.
TEST_F(CorrectionValuesTest, FactoryWriteIsRefusedInSensorModeZeroBeforeAnyOtherCheck) {
    for (auto kind : {DeviceKind::SensorUnit, DeviceKind::Tq580}) {
        auto device = AddMonitorUnit(kind, true);
        HoldControl(device);
        const Values values = IndexValues();
        EXPECT_EQ(VRDX4C_SetColorSensorFactoryCorrecttionData(device.handle, values.data()), VRDX4_ERR_NOT_AVAILABLE);
        EXPECT_EQ(VRDX4C_SetColorSensorFactoryCorrecttionData(device.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
        EXPECT_EQ(Fake().log.Size(), 0u);
        // The user data set has no gate.
        EXPECT_EQ(VRDX4C_SetColorSensorUserCorrecttionData(device.handle, values.data()), VRDX4_OK);
        Fake().log.Clear();
    }
}

// A value must fit a text of 11 characters. 1e11 needs 12 digits, -1e10 needs 11 digits and a
// minus sign, and nan and infinity have no digits at all. Trying the first and the last element
// shows that the whole array is checked before anything is sent.
TEST_F(CorrectionValuesTest, ValuesWithoutAnHonestTextAreRejectedBeforeTheHandleIsResolved) {
    auto unit = AddMonitorUnit();
    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e11, -1e10}) {
        for (const size_t index : {size_t{0}, size_t{53}}) {
            Values values = IndexValues();
            values[index] = bad;
            for (const auto& device : {unit, tq580}) {
                SetCachedSensorMode(Dev(device.handle), 1);
                HoldControl(device);
                for (const DataSet& set : kDataSets) {
                    EXPECT_EQ(set.write(device.handle, values.data()), VRDX4_ERR_PARAM) << bad << " at " << index;
                }
            }
            EXPECT_EQ(VRDX4C_SetColorSensorUserCorrecttionData(-1, values.data()), VRDX4_ERR_PARAM);
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

// No control is needed, since a sensor unit's read makes no selection write. The bus error comes
// back unchanged, where a TQ580 read turns it into VRDX4_ERR_FAIL.
TEST_F(CorrectionValuesTest, SensorUnitReadFailureReturnsTheGatewayCodeAndLeavesTheArray) {
    auto unit = AddMonitorUnit();
    unit.model->InjectFault(Fault::TransferError);
    Values read = Untouched();
    EXPECT_EQ(VRDX4C_GetColorSensorUserCorrecttionData(unit.handle, read.data()),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(read, Untouched());
}

// Decoding takes the number at the front of each 11-character text and ignores what follows; a
// text without one gives 0.0 and no error. Bytes 0 and 12 start the same component in block 0 and
// block 1, which is why elements 0 and 27 become 12.5.
TEST_F(CorrectionValuesTest, RepliesOfAnyBytesDecodeWithoutValidation) {
    auto unit = AddMonitorUnit();
    Bytes reply(647, 0xFF);
    const std::string start = "12.5abcdefg";
    std::copy(start.begin(), start.end(), reply.begin());       // element 0
    std::copy(start.begin(), start.end(), reply.begin() + 12);  // element 27
    unit.model->SetRegister(kPageColourData, 0x87, reply);
    Values read = Untouched();
    ASSERT_EQ(VRDX4C_GetColorSensorFactoryCorrecttionData(unit.handle, read.data()), VRDX4_OK);
    for (size_t i = 0; i < 54; ++i) EXPECT_EQ(read[i], i == 0 || i == 27 ? 12.5 : 0.0) << i;

    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    HoldControl(tq580);
    // The array still holds 12.5 in two places from the call above, so an all-zero result also
    // shows that undecodable texts overwrite old values.
    tq580.model->OnRead(kPageColourData, 0x9e, [](DeviceModel&, size_t length) { return Bytes(length, 0xA5); });
    ASSERT_EQ(VRDX4C_GetColorSensorUserCorrecttionData(tq580.handle, read.data()), VRDX4_OK);
    EXPECT_EQ(read, Values{});
}

// Layout and piece order match the factory and user sets; only the codes differ, with 0xa7
// selecting the piece that 0xa8 then returns.
TEST_F(CorrectionValuesTest, CurrentValuesUseTheirOwnCodes) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPageColourData, 0xa3, CorrectionRecordOf(IndexValues()));
    Values read = Untouched();
    ASSERT_EQ(VRDX4_GetColorSensorCurrentCorrectionData(unit.handle, read.data()), VRDX4_OK);
    EXPECT_EQ(read, IndexValues());
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, 0xa3, {}, 649}}));

    auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    HoldControl(tq580);
    ServePieces(*tq580.model, 0xa8, CorrectionRecordOf(IndexValues()));
    read = Untouched();
    ASSERT_EQ(VRDX4_GetColorSensorCurrentCorrectionData(tq580.handle, read.data()), VRDX4_OK);
    EXPECT_EQ(read, IndexValues());
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{
                                     {true, 0xa7, {0}, 3},
                                     {false, 0xa8, {}, 217},
                                     {true, 0xa7, {1}, 3},
                                     {false, 0xa8, {}, 217},
                                     {true, 0xa7, {2}, 3},
                                     {false, 0xa8, {}, 217},
                                 }));

    Fake().log.Clear();
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCorrectionData(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

}  // namespace
}  // namespace vrdx4::test
