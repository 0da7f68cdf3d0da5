#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace vrdx4 {

// Lets lookups read a published table without writing anything that another thread reads: a
// reader marks the table it reads in a slot of its own (lines of its own, one per thread in
// practice), and a writer frees a table it has replaced only once no slot marks it any more.
class TableReaders {
    struct alignas(128) Slot {
        std::atomic<bool> taken{false};
        std::atomic<const void*> reading{nullptr};
    };

public:
    static constexpr size_t kSlots = 256;

    // One read: the table it protects stays alive until the read ends.
    class Reading {
    public:
        explicit Reading(TableReaders& readers);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

        template <class Table>
        const Table* Protect(const std::atomic<const Table*>& published) {
            const Table* table = published.load(std::memory_order_acquire);
            for (;;) {
                slot_.reading.store(table, std::memory_order_seq_cst);
                const Table* now = published.load(std::memory_order_seq_cst);
                if (now == table) {
                    return table;
                }
                table = now;
            }
        }

    private:
        Slot& slot_;
    };

    // Waits until no read marks this table, which the caller has already replaced; false when a
    // reader still held it after about a second (its thread stopped mid-read).
    bool WaitUntilUnread(const void* table) const;

private:
    Slot& TakeSlot();
    bool Read(const void* table) const;

    std::array<Slot, kSlots> slots_{};
};

}  // namespace vrdx4
