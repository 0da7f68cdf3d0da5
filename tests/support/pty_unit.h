#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device_model.h"

namespace vrdx4::test {

// A sensor unit on the master side of a pseudo-terminal: reads request packets and answers each
// as the device model does. Every request is kept, byte for byte.
class PtyUnit {
public:
    PtyUnit();
    PtyUnit(const PtyUnit&) = delete;
    PtyUnit& operator=(const PtyUnit&) = delete;
    ~PtyUnit();

    bool ok() const { return !slavePath_.empty(); }
    const std::string& slavePath() const { return slavePath_; }
    sim::DeviceModel& model() { return *model_; }
    std::vector<sim::Bytes> requests() const;

private:
    void Serve();
    void Answer(const sim::Bytes& request);

    std::shared_ptr<sim::DeviceModel> model_;
    int master_ = -1;
    int slave_ = -1;  // kept open so that the terminal lives between the library's opens
    std::string slavePath_;
    mutable std::mutex mutex_;
    std::vector<sim::Bytes> requests_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vrdx4::test
