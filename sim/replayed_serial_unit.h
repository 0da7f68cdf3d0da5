#pragma once

#include <mutex>
#include <optional>

#include "line_faults.h"
#include "replay_cursor.h"
#include "trace_reader.h"

namespace vrdx4::sim {

// A serial unit played back from a trace: each request packet is answered with the recorded
// bytes of the recorded exchange that sent the same packet (a recorded silence: nothing).
class ReplayedSerialUnit {
public:
    struct Options {
        bool lenient = false;
        bool recordedTiming = false;  // each reply as long after its request as it came in the recording
    };

    ReplayedSerialUnit(int32_t port, std::vector<RecordedSerialExchange> exchanges, Options options,
                       DivergenceLog& divergences);

    // Nullopt when the recording has no answer (a divergence) or answered with silence.
    std::optional<LineDelivery> Answer(const Bytes& request);
    // The divergence this request caused, if it caused one: "port P request N: asked ...; ...".
    std::optional<std::string> TakeDivergence();
    size_t Unused() const;
    size_t Replayed() const;

private:
    const int32_t port_;
    const std::vector<RecordedSerialExchange> exchanges_;
    const Options options_;
    DivergenceLog& divergences_;
    mutable std::mutex mutex_;
    ReplayCursor cursor_;
    size_t requests_ = 0;
    size_t replayed_ = 0;
    std::optional<std::string> divergence_;
};

}  // namespace vrdx4::sim
