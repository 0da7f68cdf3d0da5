#include "device_test.h"
#include "transport/serial_packet.h"

namespace vrdx4::test {
namespace {

TEST(SerialPacket, ReadRequestOfModelNameWithoutControl) {
    const auto request = BuildReadRequest(0xff10, 0x01, 0);
    EXPECT_EQ(Bytes(request.begin(), request.end()), Hex("10 FF 01 00 00 00 01 00 11"));
}

TEST(SerialPacket, WriteRequestCarriesPinCountPayloadAndChecksum) {
    const Bytes payload = Hex("AB CD");
    EXPECT_EQ(BuildWriteRequest(0xff12, 0x01, 0xBEEF, payload), Hex("12 FF 01 80 BE EF 03 00 AB CD BA"));
    EXPECT_EQ(BuildWriteRequest(0xff10, 0x09, 0, {}), Hex("10 FF 09 80 00 00 01 00 99"));
}

}  // namespace
}  // namespace vrdx4::test
