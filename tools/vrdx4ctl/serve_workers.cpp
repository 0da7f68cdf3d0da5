/*
 * Runs tasks on threads that all loop in Work, with one mutex guarding the queue and the stop
 * flag, and one condition variable on which both callers at a full queue and idle threads wait.
 */
#include "serve_workers.h"

namespace vrdx4ctl::serve {

BoundedWorkers::BoundedWorkers(size_t threads, size_t queued) : queued_(queued) {
    // The threads use the other members at once, which works because threads_ is declared last and
    // the rest is already constructed.
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BoundedWorkers::~BoundedWorkers() { Shutdown(); }

void BoundedWorkers::Enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || tasks_.size() < queued_; });
    if (stopping_) {
        // Unlocked first, so that a slow task does not hold up the threads still draining the
        // queue.
        lock.unlock();
        task();
        return;
    }
    tasks_.push_back(std::move(task));
    changed_.notify_all();
}

void BoundedWorkers::Shutdown() {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void BoundedWorkers::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // The queue can be empty here only when stopping, so tasks already queued still run.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        changed_.notify_all();
        task();
    }
}

}  // namespace vrdx4ctl::serve
