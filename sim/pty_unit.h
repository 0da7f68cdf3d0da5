#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device_model.h"

namespace vrdx4::sim {

// A simulated unit on the master side of a pseudo-terminal: reads request packets from the line and
// answers each as the device model does, through the model's line faults. Replies can be paced at
// the line's real speed (19200 baud, 8N1: 10 bits a byte). Every request is kept, byte for byte.
class PtyUnit {
public:
    struct Options {
        bool paced = false;
        int32_t baud = 19200;
        // Called with each request and what was sent back, from the serving thread.
        std::function<void(const Bytes& request, const LineDelivery& reply)> onExchange;
    };

    explicit PtyUnit(std::shared_ptr<DeviceModel> model, Options options);
    PtyUnit() : PtyUnit(std::make_shared<DeviceModel>(DeviceKind::SensorUnit), Options{}) {}
    PtyUnit(const PtyUnit&) = delete;
    PtyUnit& operator=(const PtyUnit&) = delete;
    ~PtyUnit();

    bool ok() const { return !slavePath_.empty(); }
    const std::string& slavePath() const { return slavePath_; }
    DeviceModel& model() { return *model_; }
    std::vector<Bytes> requests() const;

    // How late the last byte of each reply left, against its time on a line of the configured
    // speed (paced only): the largest lateness so far, and how many replies were sent.
    struct Pacing {
        std::chrono::microseconds worstLastByteLateness{0};
        size_t replies = 0;
    };
    Pacing pacing() const;

private:
    void Serve();
    void Answer(const Bytes& request, std::chrono::steady_clock::time_point arrived);
    void Send(const Bytes& bytes, std::chrono::steady_clock::time_point from);
    std::chrono::nanoseconds ByteTime() const;

    std::shared_ptr<DeviceModel> model_;
    Options options_;
    int master_ = -1;
    int slave_ = -1;  // kept open so that the terminal lives between the library's opens
    std::string slavePath_;
    mutable std::mutex mutex_;
    std::vector<Bytes> requests_;
    Pacing pacing_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vrdx4::sim
