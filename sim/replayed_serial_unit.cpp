#include "replayed_serial_unit.h"

#include <utility>

#include "exchange_text.h"

namespace vrdx4::sim {
namespace {

// The asked and the expected request as the trace prints them, with their bytes when that alone
// does not tell them apart (a checksum or a header byte differs).
std::pair<std::string, std::string> DescribeDifference(const Bytes& asked, const Bytes& expected) {
    std::string askedText = exchange_text::DescribeRequest(asked);
    std::string expectedText = exchange_text::DescribeRequest(expected);
    if (askedText == expectedText) {
        askedText += " (bytes " + exchange_text::Hex(asked) + ")";
        expectedText += " (bytes " + exchange_text::Hex(expected) + ")";
    }
    return {askedText, expectedText};
}

}  // namespace

ReplayedSerialUnit::ReplayedSerialUnit(int32_t port, std::vector<RecordedSerialExchange> exchanges, Options options,
                                       DivergenceLog& divergences)
    : port_(port),
      exchanges_(std::move(exchanges)),
      options_(options),
      divergences_(divergences),
      cursor_(exchanges_.size(), options.lenient) {}

std::optional<LineDelivery> ReplayedSerialUnit::Answer(const Bytes& request) {
    const std::lock_guard lock(mutex_);
    ++requests_;
    const auto taken = cursor_.Take([&](size_t index) { return exchanges_[index].sent == request; });
    if (!taken) {
        const auto next = cursor_.Next();
        const auto [asked, expected] = next ? DescribeDifference(request, exchanges_[*next].sent)
                                            : std::pair{exchange_text::DescribeRequest(request), std::string()};
        std::string text =
            "port " + std::to_string(port_) + " request " + std::to_string(requests_) + ": asked " + asked + "; ";
        text += next ? "the recording expected next (line " + std::to_string(exchanges_[*next].line) + ") " + expected
                     : std::string("the recording has no more exchanges on this port");
        if (divergences_.Note(text)) divergence_ = text;
        return std::nullopt;
    }
    ++replayed_;
    const auto& exchange = exchanges_[*taken];
    if (exchange.received.empty()) return std::nullopt;
    LineDelivery delivery;
    if (options_.recordedTiming) {
        delivery.later = exchange.received;
        delivery.lateMs = static_cast<uint32_t>(RecordedDelay(exchange.previousT, exchange.t).count());
    } else {
        delivery.now = exchange.received;
    }
    return delivery;
}

std::optional<std::string> ReplayedSerialUnit::TakeDivergence() {
    const std::lock_guard lock(mutex_);
    return std::exchange(divergence_, std::nullopt);
}

size_t ReplayedSerialUnit::Unused() const {
    const std::lock_guard lock(mutex_);
    return cursor_.Unused();
}

size_t ReplayedSerialUnit::Replayed() const {
    const std::lock_guard lock(mutex_);
    return replayed_;
}

}  // namespace vrdx4::sim
