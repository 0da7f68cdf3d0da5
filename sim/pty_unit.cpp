#include "pty_unit.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "command_catalog.h"
#include "serial_ports.h"

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;
constexpr uint8_t kWrite = 0x80;
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

using Clock = std::chrono::steady_clock;

}  // namespace

PtyUnit::PtyUnit(std::shared_ptr<DeviceModel> model, Options options)
    : model_(std::move(model)), options_(std::move(options)) {
    termios raw{};
    cfmakeraw(&raw);
    std::array<char, 256> name{};
    if (openpty(&master_, &slave_, name.data(), &raw, nullptr) != 0) return;
    // Child processes that a test starts must not inherit the terminal's ends.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    slavePath_ = name.data();
    thread_ = std::thread([this] { Serve(); });
}

PtyUnit::~PtyUnit() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

std::vector<Bytes> PtyUnit::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

PtyUnit::Pacing PtyUnit::pacing() const {
    std::lock_guard lock(mutex_);
    return pacing_;
}

std::chrono::nanoseconds PtyUnit::ByteTime() const {
    return std::chrono::nanoseconds(1'000'000'000LL * kBitsPerByte / options_.baud);
}

void PtyUnit::Serve() {
    Bytes pending;
    Clock::time_point firstByte{};
    while (!stop_) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0 || (ready.revents & POLLIN) == 0) continue;
        std::array<uint8_t, 256> chunk{};
        const ssize_t n = read(master_, chunk.data(), chunk.size());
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
            Answer(request, arrived);
            firstByte = Clock::now();
        }
    }
}

void PtyUnit::Answer(const Bytes& request, Clock::time_point received) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const auto page = static_cast<uint16_t>(request[0] | request[1] << 8);
    const size_t payload = request[3] == kWrite ? 0 : ReadPayloadSize(page, request[2]).value_or(0);
    const auto reply = SimulatedSerialPorts::Answer(*model_, request, payload + kHeaderSize + 1);
    if (!reply) return;
    // A write is acknowledged once it has run.
    const auto replyStart = request[3] == kWrite ? received + model_->WriteDuration() : received;
    Send(reply->now, replyStart);
    if (reply->fault != LineFault::CutShort && !reply->later.empty()) {
        const auto laterStart = std::max(Clock::now(), received + std::chrono::milliseconds(reply->lateMs));
        Send(reply->later, laterStart);
    }
    if (options_.onExchange) options_.onExchange(request, *reply);
}

// Paced, each byte leaves at its time on a line of the configured speed, counted from `from`;
// otherwise all at once. A reply the terminal cannot take is lost, as on a line.
void PtyUnit::Send(const Bytes& bytes, Clock::time_point from) {
    if (bytes.empty()) return;
    if (!options_.paced) {
        [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
        return;
    }
    const auto start = std::max(from, Clock::now());
    Clock::time_point due{};
    for (size_t index = 0; index < bytes.size(); ++index) {
        due = start + ByteTime() * static_cast<int64_t>(index + 1);
        std::this_thread::sleep_until(due);
        [[maybe_unused]] const ssize_t written = write(master_, &bytes[index], 1);
    }
    const auto lateness = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - due);
    std::lock_guard lock(mutex_);
    pacing_.worstLastByteLateness = std::max(pacing_.worstLastByteLateness, lateness);
    ++pacing_.replies;
}

}  // namespace vrdx4::sim
