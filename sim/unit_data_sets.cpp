// The two colour data sets of a simulated unit, the data it currently works with and the maker's
// calibration. Every record is a register of the model, kept byte for byte as the host wrote it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "unit_behaviour.h"
#include "unit_data_records.h"

namespace vrdx4::sim {

using namespace data_sets;

namespace {

enum class Set : uint8_t { Factory = 0, User = 1 };

// The set the unit works with, as the last index write chose it; kept in the state file.
constexpr const char* kSelectedSetKey = "colour-data-set";

constexpr uint8_t kLargestFactoryDataIndex = 2;
constexpr uint8_t kLargestCorrectionDataIndex = 3;

uint8_t CodeOf(const DataSetItem& item, Set set) { return set == Set::Factory ? item.factoryCode : item.userCode; }

Set SelectedSet(const DeviceModel& unit) {
    const auto value = unit.Value(kSelectedSetKey);
    return value && !value->empty() && (*value)[0] == static_cast<uint8_t>(Set::User) ? Set::User : Set::Factory;
}

// The unit takes up the selected set's calibration or correction values when a set is selected
// and when the host sends them; data written in between waits for that.
void TakeUpCalibData(DeviceModel& unit) {
    const Bytes calibData = unit.Register(kPageColourData, CodeOf(kCalibData, SelectedSet(unit)));
    unit.SetRegister(kPageColourData, kCodeCurrentCalibData, CurrentCalibOf(calibData));
}

void TakeUpCorrectionValues(DeviceModel& unit) {
    unit.SetRegister(kPageColourData, kCodeCurrentCorrection,
                     unit.Register(kPageColourData, CodeOf(kCorrectionValues, SelectedSet(unit))));
}

void Select(DeviceModel& unit, Set set) {
    unit.SetValue(kSelectedSetKey, {static_cast<uint8_t>(set)});
    TakeUpCalibData(unit);
    TakeUpCorrectionValues(unit);
}

void StoreContents(DeviceModel& unit, Set set, const DataSetContents& contents) {
    for (size_t item = 0; item < kStoredItemCount; ++item) {
        unit.SetRegister(kPageColourData, CodeOf(kStoredItems[item], set), contents[item]);
    }
}

bool Refuse(DeviceModel&, std::span<const uint8_t>) { return false; }

// A record is stored only whole.
DeviceModel::WriteHandler StoreRecord(uint8_t code, size_t size) {
    return [code, size](DeviceModel& unit, std::span<const uint8_t> payload) {
        if (payload.size() != size) return false;
        unit.SetRegister(kPageColourData, code, Bytes(payload.begin(), payload.end()));
        return true;
    };
}

// An index write names the set the unit then works with.
DeviceModel::WriteHandler StoreIndex(uint8_t code, uint8_t largest, Set set) {
    return [code, largest, set](DeviceModel& unit, std::span<const uint8_t> payload) {
        if (payload.size() != kIndexSize || payload[0] > largest) return false;
        unit.SetRegister(kPageColourData, code, Bytes(payload.begin(), payload.end()));
        Select(unit, set);
        return true;
    };
}

// The piece selection is the unit's working state and starts at piece 0.
std::string PieceKey(uint8_t piecesCode) {
    char key[32];
    std::snprintf(key, sizeof key, "~correction-piece:%02X", piecesCode);
    return key;
}

size_t SelectedPiece(const DeviceModel& unit, uint8_t piecesCode) {
    const auto piece = unit.Value(PieceKey(piecesCode));
    return piece && !piece->empty() ? (*piece)[0] : 0;
}

// A TQ580 device moves the 647-byte record of `wholeCode` as the piece of one component that a
// one-byte write to the code below `piecesCode` selects.
void InstallPieces(DeviceModel& model, uint8_t piecesCode, uint8_t wholeCode, bool writable) {
    model.OnWrite(kPageColourData, static_cast<uint8_t>(piecesCode - 1),
                  [piecesCode](DeviceModel& unit, std::span<const uint8_t> payload) {
                      if (payload.size() != 1 || payload[0] >= kCorrectionPieceCount) return false;
                      unit.SetValue(PieceKey(piecesCode), {payload[0]});
                      return true;
                  });
    model.OnRead(kPageColourData, piecesCode, [piecesCode, wholeCode](DeviceModel& unit, size_t) {
        const Bytes whole = unit.Register(kPageColourData, wholeCode);
        const size_t from = SelectedPiece(unit, piecesCode) * kCorrectionPiecePitch;
        Bytes piece(kCorrectionPieces.size, 0);
        if (whole.size() >= from + piece.size()) {
            std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(from), piece.size(), piece.begin());
        }
        return piece;
    });
    if (!writable) {
        model.OnWrite(kPageColourData, piecesCode, Refuse);
        return;
    }
    model.OnWrite(kPageColourData, piecesCode,
                  [piecesCode, wholeCode](DeviceModel& unit, std::span<const uint8_t> payload) {
                      if (payload.size() != kCorrectionPieces.size) return false;
                      Bytes whole = unit.Register(kPageColourData, wholeCode);
                      whole.resize(kCorrectionValues.size, 0);
                      const size_t from = SelectedPiece(unit, piecesCode) * kCorrectionPiecePitch;
                      std::copy(payload.begin(), payload.end(), whole.begin() + static_cast<std::ptrdiff_t>(from));
                      // The commas between the pieces, where the whole record has them.
                      for (size_t piece = 1; piece < kCorrectionPieceCount; ++piece)
                          whole[piece * kCorrectionPiecePitch - 1] = ',';
                      unit.SetRegister(kPageColourData, wholeCode, std::move(whole));
                      return true;
                  });
}

void InstallDataSet(DeviceModel& model, Set set) {
    for (const DataSetItem& item : kStoredItems) {
        model.OnWrite(kPageColourData, CodeOf(item, set), StoreRecord(CodeOf(item, set), item.size));
    }
    const uint8_t indexCode = CodeOf(kCorrectionDataIndex, set);
    model.OnWrite(kPageColourData, indexCode, StoreIndex(indexCode, kLargestCorrectionDataIndex, set));
    const uint8_t calibCode = CodeOf(kCalibData, set);
    model.OnRead(kPageColourData, CodeOf(kTargetBrightAndTemp, set), [calibCode](DeviceModel& unit, size_t) {
        return TargetBrightAndTempOf(unit.Register(kPageColourData, calibCode));
    });
    model.OnWrite(kPageColourData, CodeOf(kTargetBrightAndTemp, set), Refuse);
}

}  // namespace

// The factory set starts with the factory's calibration and correction, the user set empty.
// Deleting correction data empties the user set's five correction items; the factory set's stay.
void InstallDataSetBehaviour(DeviceModel& model, const UnitSettings&) {
    StoreContents(model, Set::Factory, FactoryContents());
    StoreContents(model, Set::User, EmptyContents());
    model.SetRegister(kPageColourData, kCodeFactoryDataIndex, Bytes(kIndexSize, 0));
    model.SetRegister(kPageColourData, kCodeMakerCalibData, MakerCalibRecord());
    Select(model, Set::Factory);

    InstallDataSet(model, Set::Factory);
    InstallDataSet(model, Set::User);
    model.OnWrite(kPageColourData, kCodeFactoryDataIndex,
                  StoreIndex(kCodeFactoryDataIndex, kLargestFactoryDataIndex, Set::Factory));
    for (uint8_t readOnly : {kCodeCurrentCalibData, kCodeCurrentCorrection, kCodeMakerCalibData}) {
        model.OnWrite(kPageColourData, readOnly, Refuse);
    }
    model.OnWrite(kPageColourData, kCodeSendCalibData, [](DeviceModel& unit, std::span<const uint8_t>) {
        TakeUpCalibData(unit);
        return true;
    });
    model.OnWrite(kPageColourData, kCodeSendCorrectionData, [](DeviceModel& unit, std::span<const uint8_t>) {
        TakeUpCorrectionValues(unit);
        return true;
    });
    model.OnWrite(kPageColourData, kCodeDeleteCorrectionData, [](DeviceModel& unit, std::span<const uint8_t>) {
        for (const DataSetItem& item : kCorrectionItems) {
            unit.SetRegister(kPageColourData, item.userCode, Bytes(item.size, 0));
        }
        if (SelectedSet(unit) == Set::User) TakeUpCorrectionValues(unit);
        return true;
    });

    if (model.Kind() == DeviceKind::Tq580) {
        InstallPieces(model, kCorrectionPieces.factoryCode, kCorrectionValues.factoryCode, true);
        InstallPieces(model, kCorrectionPieces.userCode, kCorrectionValues.userCode, true);
        InstallPieces(model, kCodeCurrentCorrectionPieces, kCodeCurrentCorrection, false);
    } else {
        // The sensor unit moves the record whole and knows no pieces.
        for (uint8_t piecesCode :
             {kCorrectionPieces.factoryCode, kCorrectionPieces.userCode, kCodeCurrentCorrectionPieces}) {
            model.OnWrite(kPageColourData, piecesCode, Refuse);
            model.OnWrite(kPageColourData, static_cast<uint8_t>(piecesCode - 1), Refuse);
        }
    }
}

}  // namespace vrdx4::sim
