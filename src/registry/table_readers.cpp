#include "registry/table_readers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace vrdx4 {
namespace {

constexpr auto kLongestRead = std::chrono::seconds(1);

}  // namespace

TableReaders::Reading::Reading(TableReaders& readers) : slot_(readers.TakeSlot()) {}

TableReaders::Reading::~Reading() {
    slot_.reading.store(nullptr, std::memory_order_release);
    slot_.taken.store(false, std::memory_order_release);
}

// Each thread starts at a slot chosen by its identity, so that its reads write only that slot's
// line; a slot taken by another thread at the same moment sends it on to the next. (No
// thread-local variable: a host may load and unload the library.)
TableReaders::Slot& TableReaders::TakeSlot() {
    const uint64_t identity = std::hash<std::thread::id>{}(std::this_thread::get_id());
    for (size_t index = static_cast<size_t>((identity * 0x9E3779B97F4A7C15ULL) >> 40) % kSlots;;
         index = (index + 1) % kSlots) {
        Slot& slot = slots_[index];
        if (!slot.taken.load(std::memory_order_relaxed) &&
            !slot.taken.exchange(true, std::memory_order_acquire)) {
            return slot;
        }
    }
}

bool TableReaders::Read(const void* table) const {
    for (const Slot& slot : slots_) {
        if (slot.reading.load(std::memory_order_seq_cst) == table) {
            return true;
        }
    }
    return false;
}

bool TableReaders::WaitUntilUnread(const void* table) const {
    const auto deadline = std::chrono::steady_clock::now() + kLongestRead;
    while (Read(table)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace vrdx4
