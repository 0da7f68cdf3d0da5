// Every export, called with plausible arguments on devices that answer every read with random
// bytes: nothing may crash, hang or read past a buffer (the sanitizer builds run this too).
#include <array>
#include <random>
#include <set>
#include <string>

#include "VRDX4.h"
#include "device_test.h"

namespace vrdx4::test {
namespace {

// Zero-filled output and input blocks, one per pointer argument, or null pointers throughout.
struct ExportArena {
    static constexpr size_t kBlockSize = 2048;
    alignas(8) std::array<unsigned char, 8 * kBlockSize> bytes{};
    bool nullPointers = false;

    template <class T>
    T* Block(size_t index) {
        return nullPointers ? nullptr : reinterpret_cast<T*>(bytes.data() + index * kBlockSize);
    }
};

struct ExportCall {
    const char* name;
    int32_t (*call)(int32_t handle, ExportArena& arena);
};

const ExportCall kExportCalls[] = {
#include "export_calls.inc"
};

// These rebuild the tables, which would take the device under test away.
const std::set<std::string> kRebuildTables = {"VRDX4_Find", "VRDX4_RegisterHandle"};

class RandomRepliesTest : public DeviceTest, public ::testing::WithParamInterface<int> {
protected:
    void CallEverything(const Added& device) {
        std::mt19937 random(static_cast<uint32_t>(GetParam()));
        device.model->SetReplyFiller([&random](uint16_t, uint8_t, size_t length) {
            Bytes reply(length);
            for (auto& byte : reply) byte = static_cast<uint8_t>(random());
            return reply;
        });
        size_t exchanges = 0;
        for (const ExportCall& entry : kExportCalls) {
            if (kRebuildTables.contains(entry.name)) continue;
            SCOPED_TRACE(entry.name);
            HoldControl(device);
            Registry().LookupDevice(device.handle)->sensorMode.store(static_cast<int32_t>(random() & 1));
            ExportArena arena;
            entry.call(device.handle, arena);
            exchanges += Fake().log.Size();
        }
        EXPECT_GT(exchanges, 150u);  // the calls did reach the device
    }
};

TEST_P(RandomRepliesTest, MonitorUnit) { CallEverything(AddMonitorUnit()); }
TEST_P(RandomRepliesTest, SerialUnit) { CallEverything(AddSerialUnit(1)); }
TEST_P(RandomRepliesTest, Tq580Device) { CallEverything(AddMonitorUnit(DeviceKind::Tq580, true)); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRepliesTest, ::testing::Range(0, 8));

TEST(ExportCallsTest, EveryExportIsCalled) { EXPECT_EQ(std::size(kExportCalls), 202u); }

// Null for every pointer, on every kind of device and on handles that name nothing.
using NullPointersTest = DeviceTest;

TEST_F(NullPointersTest, AreNeverFollowedByAnyExport) {
    const auto monitorUnit = AddMonitorUnit();
    const auto serialUnit = AddSerialUnit(2);
    const auto tq580 = AddMonitorUnit(DeviceKind::Tq580, true);
    for (const Added* device : {&monitorUnit, &serialUnit, &tq580}) HoldControl(*device);
    for (const DeviceHandle handle : {monitorUnit.handle, serialUnit.handle, tq580.handle, -1, 999, 1001}) {
        for (const ExportCall& entry : kExportCalls) {
            if (kRebuildTables.contains(entry.name)) continue;
            SCOPED_TRACE(entry.name);
            ExportArena arena;
            arena.nullPointers = true;
            entry.call(handle, arena);
        }
    }
}

}  // namespace
}  // namespace vrdx4::test
