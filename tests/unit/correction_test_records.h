#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/codecs.h"
#include "device_test.h"
#include "transport/command_address.h"
#include "transport/gateway.h"

namespace vrdx4::test {

inline std::string DecimalText(double value) {
    const auto text = FormatDecimalText(value);
    return text ? std::string(text->begin(), text->end()) : std::string(kDecimalTextSize, '?');
}

// The texts of the values joined by commas, as the unit's text records hold them.
inline Bytes JoinedTexts(const std::vector<double>& values) {
    std::string joined;
    for (double value : values) joined += DecimalText(value) + ",";
    joined.pop_back();
    return Bytes(joined.begin(), joined.end());
}

inline std::string TextAt(const Bytes& record, size_t offset) {
    return std::string(record.begin() + static_cast<std::ptrdiff_t>(offset),
                       record.begin() + static_cast<std::ptrdiff_t>(offset + kDecimalTextSize));
}

inline std::array<double, 54> IndexValues() {
    std::array<double, 54> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
    return values;
}

// Component outermost, then triple, then block.
inline Bytes CorrectionRecordOf(const std::array<double, 54>& values) {
    std::vector<double> texts;
    for (size_t c = 0; c < 3; ++c)
        for (size_t t = 0; t < 9; ++t)
            for (size_t b = 0; b < 2; ++b) texts.push_back(values[27 * b + 3 * t + c]);
    return JoinedTexts(texts);
}

// The piece of a 647-byte record that a TQ580 device's last selection (one byte at the code
// before the pieces code) named: 215 bytes, the comma between pieces left out.
inline Bytes SelectedPiece(DeviceModel& device, int32_t piecesCode, const Bytes& record) {
    const size_t piece = device.Register(kPageColourData, static_cast<uint8_t>(piecesCode - 1)).at(0);
    return Bytes(record.begin() + static_cast<std::ptrdiff_t>(216 * piece),
                 record.begin() + static_cast<std::ptrdiff_t>(216 * piece + 215));
}

// A TQ580 device answers the piece read with the piece its last selection named.
inline void ServePieces(DeviceModel& model, int32_t piecesCode, const Bytes& record) {
    model.OnRead(kPageColourData, static_cast<uint8_t>(piecesCode),
                 [=](DeviceModel& device, size_t) { return SelectedPiece(device, piecesCode, record); });
}

inline Bytes PointRecordOf(const std::array<double, 9>& points, const double (&triples)[27]) {
    std::vector<double> texts;
    for (size_t k = 0; k < 9; ++k) {
        texts.push_back(points[k]);
        for (size_t i = 0; i < 3; ++i) texts.push_back(triples[3 * k + i]);
    }
    return JoinedTexts(texts);
}

// The feature-array exchanges on the colour data page, without the status polls; writes lose
// their PIN prefix.
struct ColourExchange {
    bool write;
    int32_t code;
    Bytes payload;  // writes only
    int32_t length;
    bool operator==(const ColourExchange&) const = default;
};

inline std::vector<ColourExchange> ColourExchanges() {
    std::vector<ColourExchange> exchanges;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page != kPageColourData) continue;
        const bool write = entry.exchange == sim::Exchange::FeatureSet;
        Bytes payload = write && entry.sent.size() >= 2 ? Bytes(entry.sent.begin() + 2, entry.sent.end()) : Bytes{};
        exchanges.push_back({write, entry.code, payload, entry.length});
    }
    return exchanges;
}

inline std::vector<int32_t> WrittenCodes() {
    std::vector<int32_t> codes;
    for (const auto& exchange : ColourExchanges())
        if (exchange.write) codes.push_back(exchange.code);
    return codes;
}

inline std::vector<int32_t> ReadCodes() {
    std::vector<int32_t> codes;
    for (const auto& exchange : ColourExchanges())
        if (!exchange.write) codes.push_back(exchange.code);
    return codes;
}

}  // namespace vrdx4::test
