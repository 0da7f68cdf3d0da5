#pragma once

// A fixed number of threads that take tasks from a queue of bounded length: whoever adds a task
// while the queue is full waits, so that the server stops accepting connections instead of
// piling them up.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vrdx4ctl::serve {

class BoundedWorkers {
public:
    BoundedWorkers(size_t threads, size_t queued);
    BoundedWorkers(const BoundedWorkers&) = delete;
    BoundedWorkers& operator=(const BoundedWorkers&) = delete;
    ~BoundedWorkers();

    // Waits while the queue is full; after Shutdown the task runs on the caller's thread.
    void Enqueue(std::function<void()> task);
    // Runs what is queued, then ends the threads.
    void Shutdown();

private:
    void Work();

    const size_t queued_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace vrdx4ctl::serve
