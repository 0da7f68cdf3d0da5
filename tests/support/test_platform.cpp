/*
 * Builds one simulated platform for the whole process on first use and gives it out from two
 * sides: tests reach it through Fake(), the library through GetPlatform(). What a test attaches is
 * therefore what the library finds.
 */
#include "test_platform.h"

#include <sstream>

#include "common/no_destructor.h"
#include "simulated_channels.h"

namespace vrdx4 {
namespace test {
namespace {

struct Bindings {
    TestPlatform fake;
    // The adapters and the platform bind to members declared above them, so this order must stay.
    MonitorAdapter monitor{fake.monitor};
    SerialAdapter serial{fake.serial};
    Platform platform{monitor, serial, fake.clock};
};

Bindings& TheBindings() {
    static platform::NoDestructor<Bindings> bindings;
    return bindings.get();
}

}  // namespace

TestPlatform& Fake() { return TheBindings().fake; }

Bytes Hex(const std::string& text) {
    std::istringstream in(text);
    Bytes bytes;
    std::string token;
    while (in >> token) bytes.push_back(static_cast<uint8_t>(std::stoul(token, nullptr, 16)));
    return bytes;
}

}  // namespace test

const Platform& GetPlatform() { return test::TheBindings().platform; }

}  // namespace vrdx4
