/*
 * Measures what share of ideal speed-up this machine gives to several threads. RoundsPerSecond
 * counts malloc, copy and free rounds within a fixed window. MachineScaling divides its results
 * and caches one ratio per thread count.
 */
#include "machine_scaling.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace vrdx4::bench {
namespace {

constexpr auto kRunTime = std::chrono::milliseconds(300);

double RoundsPerSecond(int threads) {
    std::atomic<long long> rounds{0};
    std::vector<std::thread> running;
    const auto until = std::chrono::steady_clock::now() + kRunTime;
    for (int index = 0; index < threads; ++index) {
        running.emplace_back([&rounds, until] {
            long long done = 0;
            unsigned char source[16] = {1, 2, 3};
            while (std::chrono::steady_clock::now() < until) {
                // Batches of 256 keep clock reads a small part of the work, and the local tally
                // means each thread touches the shared counter once.
                for (int round = 0; round < 256; ++round) {
                    void* block = std::malloc(sizeof source);
                    std::memcpy(block, source, sizeof source);
                    benchmark::DoNotOptimize(block);
                    std::free(block);
                    source[round & 15] = static_cast<unsigned char>(source[round & 15] * 7 + 1);
                }
                done += 256;
            }
            rounds += done;
        });
    }
    for (std::thread& thread : running) thread.join();
    return static_cast<double>(rounds.load()) / std::chrono::duration<double>(kRunTime).count();
}

}  // namespace

double MachineScaling(int threads) {
    static std::mutex mutex;
    static std::map<int, double> measured;
    static double alone = 0.0;
    // Held during the measurement too, so that concurrent callers wait instead of loading the
    // machine during each other's runs.
    std::lock_guard lock(mutex);
    if (threads <= 1) return 1.0;
    if (alone == 0.0) alone = RoundsPerSecond(1);
    auto [entry, added] = measured.try_emplace(threads, 0.0);
    // Four threads reaching 300 rounds/s against 100 alone give 300 / (4 * 100) = 0.75.
    if (added) entry->second = RoundsPerSecond(threads) / (threads * alone);
    return entry->second;
}

}  // namespace vrdx4::bench
