#include "pty_unit.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "command_catalog.h"
#include "serial_ports.h"

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;
constexpr uint8_t kWrite = 0x80;
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
// How long the first bytes of a reply cut by a hang-up have to reach the other end.
constexpr std::chrono::milliseconds kHangUpAfterBytes{20};
constexpr std::chrono::milliseconds kIdlePoll{20};

using Clock = std::chrono::steady_clock;

bool MatchesRequest(const FaultMatch& match, const Bytes& request) {
    const auto page = static_cast<uint16_t>(request[0] | request[1] << 8);
    const Direction direction = request[3] == kWrite ? Direction::Write : Direction::Read;
    return match.Matches(page, request[2], direction);
}

}  // namespace

PtyUnit::PtyUnit(std::shared_ptr<DeviceModel> model, Options options)
    : PtyUnit(std::move(model), std::move(options), std::string()) {}

PtyUnit::PtyUnit(Responder respond, Options options)
    : PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), std::move(options), std::string(),
              std::move(respond)) {}

PtyUnit::PtyUnit(std::shared_ptr<DeviceModel> model, Options options, std::string linkPath)
    : PtyUnit(std::move(model), std::move(options), std::move(linkPath), Responder()) {}

PtyUnit::PtyUnit(std::shared_ptr<DeviceModel> model, Options options, std::string linkPath, Responder respond)
    : model_(std::move(model)),
      options_(std::move(options)),
      respond_(std::move(respond)),
      linkPath_(std::move(linkPath)) {
    if (!OpenTerminal()) return;
    {
        std::lock_guard lock(mutex_);
        if (!PointLink()) return;
    }
    ok_ = true;
    thread_ = std::thread([this] { Serve(); });
}

PtyUnit::~PtyUnit() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    lineChanged_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (!linkPath_.empty()) unlink(linkPath_.c_str());
}

std::vector<Bytes> PtyUnit::requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

PtyUnit::Pacing PtyUnit::pacing() const {
    std::lock_guard lock(mutex_);
    return pacing_;
}

std::chrono::nanoseconds PtyUnit::ByteTime() const {
    return std::chrono::nanoseconds(1'000'000'000LL * kBitsPerByte / options_.baud);
}

bool PtyUnit::OpenTerminal() {
    termios raw{};
    cfmakeraw(&raw);
    std::array<char, 256> name{};
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, name.data(), &raw, nullptr) != 0) return false;
    // Child processes that a test starts must not inherit the terminal's ends.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    {
        std::lock_guard lock(mutex_);
        master_ = master;
        slave_ = slave;
        slavePath_ = name.data();
        ++generation_;
    }
    lineChanged_.notify_all();
    return true;
}

// With mutex_ held: the link leads to the slave, or nowhere while the line is hung up. It is made
// beside and renamed into place, so that it never is missing meanwhile.
bool PtyUnit::PointLink() {
    if (linkPath_.empty() || linkRemoved_) return true;
    const std::string target = master_ >= 0 ? slavePath_ : linkPath_ + ".hung-up";
    const std::string made = linkPath_ + ".new";
    unlink(made.c_str());
    return symlink(target.c_str(), made.c_str()) == 0 && rename(made.c_str(), linkPath_.c_str()) == 0;
}

// From the serving thread, with mutex_ held.
void PtyUnit::CloseTerminal(std::unique_lock<std::mutex>&) {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    master_ = -1;
    slave_ = -1;
    hangUpAsked_ = false;
    PointLink();
    lineChanged_.notify_all();
}

void PtyUnit::HangUpNow() {
    std::unique_lock lock(mutex_);
    if (master_ < 0 || !thread_.joinable()) return;
    hangUpAsked_ = true;
    lineChanged_.notify_all();
    lineChanged_.wait(lock, [this] { return master_ < 0; });
}

void PtyUnit::HangUp() {
    std::lock_guard control(controlling_);
    HangUpNow();
}

void PtyUnit::HangUpDuringReply(FaultMatch match, size_t afterBytes) {
    std::lock_guard lock(mutex_);
    lineEvents_.push_back({LineEvent::Kind::HangUp, match, afterBytes, 0});
}

void PtyUnit::NoiseAheadOfReply(FaultMatch match, size_t count, uint32_t seed) {
    std::lock_guard lock(mutex_);
    lineEvents_.push_back({LineEvent::Kind::Noise, match, count, seed});
}

bool PtyUnit::Reopen() {
    std::lock_guard control(controlling_);
    if (!thread_.joinable()) return false;
    HangUpNow();
    if (!OpenTerminal()) return false;
    std::lock_guard lock(mutex_);
    return PointLink();
}

bool PtyUnit::RemoveLink() {
    std::lock_guard control(controlling_);
    std::lock_guard lock(mutex_);
    linkRemoved_ = true;
    return !linkPath_.empty() && unlink(linkPath_.c_str()) == 0;
}

bool PtyUnit::RestoreLink() {
    std::lock_guard control(controlling_);
    std::lock_guard lock(mutex_);
    linkRemoved_ = false;
    return !linkPath_.empty() && PointLink();
}

bool PtyUnit::hungUp() const {
    std::lock_guard lock(mutex_);
    return master_ < 0;
}

// The master to serve, after a hang-up asked for is done; -1 (after a short wait) while there is none.
PtyUnit::Terminal PtyUnit::ServingMaster() {
    std::unique_lock lock(mutex_);
    if (hangUpAsked_) CloseTerminal(lock);
    if (master_ < 0) {
        lineChanged_.wait_for(lock, kIdlePoll, [this] { return master_ >= 0 || stop_; });
        return {-1, generation_};
    }
    return {master_, generation_};
}

void PtyUnit::Serve() {
    Bytes pending;
    Clock::time_point firstByte{};
    uint64_t served = 0;
    while (!stop_) {
        const auto [master, generation] = ServingMaster();
        if (master < 0 || generation != served) {
            pending.clear();  // the part of a request that the hung-up terminal carried
            served = generation;
            continue;
        }
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(kIdlePoll.count())) <= 0 || (ready.revents & POLLIN) == 0) continue;
        std::array<uint8_t, 256> chunk{};
        const ssize_t n = read(master, chunk.data(), chunk.size());
        if (n <= 0) continue;
        if (pending.empty()) firstByte = Clock::now();
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
        while (pending.size() >= kHeaderSize) {
            const size_t total = kHeaderSize + (pending[6] | pending[7] << 8);
            if (pending.size() < total) break;
            const Bytes request(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(total));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(total));
            // On a paced line the request itself takes its wire time to arrive.
            const auto arrived = options_.paced ? firstByte + ByteTime() * static_cast<int64_t>(total) : Clock::now();
            Answer(master, request, arrived);
            firstByte = Clock::now();
            if (hangUpAsked_ || hungUp()) break;
        }
    }
}

std::optional<PtyUnit::LineEvent> PtyUnit::TakeLineEvent(const Bytes& request) {
    std::lock_guard lock(mutex_);
    const auto event = std::find_if(lineEvents_.begin(), lineEvents_.end(),
                                    [&](const LineEvent& candidate) { return MatchesRequest(candidate.match, request); });
    if (event == lineEvents_.end()) return std::nullopt;
    const LineEvent taken = *event;
    lineEvents_.erase(event);
    return taken;
}

void PtyUnit::Answer(int master, const Bytes& request, Clock::time_point received) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (requests_.size() > kKeptRequests) requests_.pop_front();
    }
    const auto page = static_cast<uint16_t>(request[0] | request[1] << 8);
    const size_t payload = request[3] == kWrite ? 0 : ReadPayloadSize(page, request[2]).value_or(0);
    auto reply =
        respond_ ? respond_(request) : SimulatedSerialPorts::Answer(*model_, request, payload + kHeaderSize + 1);
    if (!reply) {
        if (respond_ && options_.onExchange) options_.onExchange(request, LineDelivery{});
        return;
    }
    // A write is acknowledged once it has run (a played-back reply keeps its own time).
    const auto replyStart = request[3] == kWrite && !respond_ ? received + model_->WriteDuration() : received;
    const auto event = TakeLineEvent(request);
    if (event && event->kind == LineEvent::Kind::Noise) {
        const Bytes noise = LineNoise(event->count, event->seed);
        reply->now.insert(reply->now.begin(), noise.begin(), noise.end());
    }
    if (event && event->kind == LineEvent::Kind::HangUp) {
        reply->now.resize(std::min(event->count, reply->now.size()));
        reply->later.clear();
        if (Send(master, reply->now, replyStart)) WaitUntil(Clock::now() + kHangUpAfterBytes);
        std::unique_lock lock(mutex_);
        CloseTerminal(lock);
    } else if (Send(master, reply->now, replyStart) && reply->fault != LineFault::CutShort && !reply->later.empty()) {
        const auto laterStart = std::max(Clock::now(), received + std::chrono::milliseconds(reply->lateMs));
        // A late reply is late on an unpaced line too.
        if (options_.paced || WaitUntil(laterStart)) Send(master, reply->later, laterStart);
    }
    if (options_.onExchange) options_.onExchange(request, *reply);
}

// Until the time given, or false sooner when the line is to hang up or the unit stops.
bool PtyUnit::WaitUntil(Clock::time_point until) {
    std::unique_lock lock(mutex_);
    return !lineChanged_.wait_until(lock, until, [this] { return stop_ || hangUpAsked_; });
}

// Paced, each byte leaves at its time on a line of the configured speed, counted from `from`;
// otherwise all at once. A reply the terminal cannot take is lost, as on a line. False when the
// line is to hang up, or the unit stops, before all has left.
bool PtyUnit::Send(int master, const Bytes& bytes, Clock::time_point from) {
    if (bytes.empty()) return true;
    if (!options_.paced) {
        [[maybe_unused]] const ssize_t written = write(master, bytes.data(), bytes.size());
        return true;
    }
    const auto start = std::max(from, Clock::now());
    if (!WaitUntil(start)) return false;
    Clock::time_point due{};
    for (size_t index = 0; index < bytes.size(); ++index) {
        due = start + ByteTime() * static_cast<int64_t>(index + 1);
        std::this_thread::sleep_until(due);
        if (stop_ || hangUpAsked_) return false;
        [[maybe_unused]] const ssize_t written = write(master, &bytes[index], 1);
    }
    const auto lateness = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - due);
    std::lock_guard lock(mutex_);
    pacing_.worstLastByteLateness = std::max(pacing_.worstLastByteLateness, lateness);
    ++pacing_.replies;
    return true;
}

}  // namespace vrdx4::sim
