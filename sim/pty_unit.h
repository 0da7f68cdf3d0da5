#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device_model.h"

namespace vrdx4::sim {

// A simulated unit on the master side of a pseudo-terminal: reads request packets from the line and
// answers each as the device model does, through the model's line faults. Replies can be paced at
// the line's real speed (19200 baud, 8N1: 10 bits a byte). Every request is kept, byte for byte.
//
// The line can fail as a cable does: the unit hangs up (closes the master, so that the other end's
// line hangs up), perhaps in the middle of a reply, and comes back on a new pseudo-terminal. A
// terminal cannot be opened again once its master is closed, so a unit made with a link path keeps
// a symbolic link there that leads to its current slave: the one path of the line throughout.
class PtyUnit {
public:
    struct Options {
        bool paced = false;
        int32_t baud = 19200;
        // Called with each request and what was sent back, from the serving thread.
        std::function<void(const Bytes& request, const LineDelivery& reply)> onExchange;
    };
    // Answers a request in place of a device model (nullopt: nothing is sent), from the serving thread.
    using Responder = std::function<std::optional<LineDelivery>(const Bytes& request)>;

    explicit PtyUnit(std::shared_ptr<DeviceModel> model, Options options);
    PtyUnit(std::shared_ptr<DeviceModel> model, Options options, std::string linkPath);
    PtyUnit(Responder respond, Options options);
    PtyUnit() : PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), Options{}) {}
    PtyUnit(const PtyUnit&) = delete;
    PtyUnit& operator=(const PtyUnit&) = delete;
    ~PtyUnit();

    bool ok() const { return ok_; }
    // The slave of the terminal opened last; it changes at Reopen().
    const std::string& slavePath() const { return slavePath_; }
    const std::string& linkPath() const { return linkPath_; }
    DeviceModel& model() { return *model_; }
    // The requests received, oldest first: the last kKeptRequests of them, so that a simulator
    // serving for days does not grow.
    static constexpr size_t kKeptRequests = 100000;
    std::vector<Bytes> requests() const;

    // How late the last byte of each reply left, against its time on a line of the configured
    // speed (paced only): the largest lateness so far, and how many replies were sent.
    struct Pacing {
        std::chrono::microseconds worstLastByteLateness{0};
        size_t replies = 0;
    };
    Pacing pacing() const;

    // Failures of the line, made from one thread at a time. Each returns once it has taken effect.
    // The unit hangs up now, dropping whatever it was sending: nothing is served until Reopen(),
    // and the link leads nowhere (a slave goes with its master, and its name can be given to
    // another terminal).
    void HangUp();
    // The next reply to a request that `match` matches is cut by a hang-up after its first
    // `afterBytes` bytes, which reach the other end first.
    void HangUpDuringReply(FaultMatch match, size_t afterBytes);
    // The next reply to a matching request comes after `count` bytes of noise, LineNoise(count, seed).
    void NoiseAheadOfReply(FaultMatch match, size_t count, uint32_t seed);
    // The line comes back on a new pseudo-terminal (hanging up the one still open, if any), the
    // link moved to its slave in one step unless it is removed. False if no terminal could be opened.
    bool Reopen();
    // The link disappears, as a device node does; and comes back, leading where it should.
    bool RemoveLink();
    bool RestoreLink();
    bool hungUp() const;

private:
    PtyUnit(std::shared_ptr<DeviceModel> model, Options options, std::string linkPath, Responder respond);
    struct LineEvent {
        enum class Kind { HangUp, Noise } kind;
        FaultMatch match;
        size_t count;
        uint32_t seed;
    };

    bool OpenTerminal();
    bool PointLink();
    void HangUpNow();
    struct Terminal {
        int master;
        uint64_t generation;
    };
    Terminal ServingMaster();
    void CloseTerminal(std::unique_lock<std::mutex>& lock);
    void Serve();
    void Answer(int master, const Bytes& request, std::chrono::steady_clock::time_point arrived);
    std::optional<LineEvent> TakeLineEvent(const Bytes& request);
    bool Send(int master, const Bytes& bytes, std::chrono::steady_clock::time_point from);
    bool WaitUntil(std::chrono::steady_clock::time_point until);
    std::chrono::nanoseconds ByteTime() const;

    std::shared_ptr<DeviceModel> model_;
    Options options_;
    Responder respond_;           // empty: the model answers
    const std::string linkPath_;  // empty: none
    bool ok_ = false;
    std::mutex controlling_;  // one line failure at a time
    mutable std::mutex mutex_;
    std::condition_variable lineChanged_;
    // The terminal, guarded by mutex_: the serving thread alone closes it (at a hang-up; -1 then),
    // and a new one is put in only while there is none.
    int master_ = -1;
    int slave_ = -1;  // kept open so that the terminal lives between the library's opens
    std::string slavePath_;
    uint64_t generation_ = 0;  // counts the terminals opened
    bool linkRemoved_ = false;
    std::atomic<bool> hangUpAsked_{false};
    std::vector<LineEvent> lineEvents_;
    std::deque<Bytes> requests_;
    Pacing pacing_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vrdx4::sim
