// Consecutive addresses and the host-name lookup of "Add Dev&ice...".
#include "app/device_addresses.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

// inet_addr gives the address in network byte order, the form in which dwIP is held. Counting up
// therefore needs a conversion to host order and back.
DWORD Ip(const char* dotted) { return inet_addr(dotted); }

struct RunCase {
    const char* first;
    UINT count;
    const char* hostName;
    std::vector<const char*> expected;
    std::vector<const char*> names;
};

// clang-format off
const RunCase kRuns[] = {
    {"192.168.1.254",   3, "",        {"192.168.1.254", "192.168.1.255", "192.168.2.0"}, {"", "", ""}},
    {"10.0.0.1",        1, "ups-a",   {"10.0.0.1"},                                       {"ups-a"}},
    {"10.0.0.1",        3, "ups-a",   {"10.0.0.1", "10.0.0.2", "10.0.0.3"},               {"ups-a", "", ""}},
    {"0.255.255.255",   2, "",        {"0.255.255.255", "1.0.0.0"},                       {"", ""}},
    {"255.255.255.253", 5, "",        {"255.255.255.253", "255.255.255.254"},             {"", ""}},
    {"255.255.255.254", 254, "",      {"255.255.255.254"},                                {""}},
    {"10.0.0.1",        0, "",        {},                                                 {}},
    {"0.0.0.0",         3, "",        {},                                                 {}},
    {"255.255.255.255", 3, "",        {},                                                 {}},
};
// clang-format on

TEST(DeviceAddressesTest, RunsCountUpInHostOrderAndStopBeforeTheBroadcastAddress) {
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(std::string(c.first) + " x" + std::to_string(c.count));
        const std::vector<DeviceToAdd> devices = ConsecutiveDevices(Ip(c.first), c.count, c.hostName);
        // Stops on a wrong length, since the loop below indexes expected and names by the
        // positions of the result.
        ASSERT_EQ(devices.size(), c.expected.size());
        for (size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(devices[i].dwIP, Ip(c.expected[i])) << i;
            EXPECT_EQ(devices[i].strHostName, c.names[i]) << i;
        }
    }
}

TEST(DeviceAddressesTest, OnlyZeroAndAllOnesAreNoDeviceAddress) {
    EXPECT_FALSE(IsDeviceAddress(0));
    EXPECT_FALSE(IsDeviceAddress(0xFFFFFFFFu));
    // An address ending in 255 is accepted: without a netmask it cannot be told whether it is a
    // broadcast address.
    EXPECT_TRUE(IsDeviceAddress(Ip("192.168.1.255")));
    EXPECT_TRUE(IsDeviceAddress(Ip("0.0.0.1")));
}

TEST(DeviceAddressesTest, HostNamesResolveToTheFirstIpv4Address) {
    EXPECT_EQ(ResolveHostName("localhost"), Ip("127.0.0.1"));
    EXPECT_EQ(ResolveHostName("127.0.0.5"), Ip("127.0.0.5"));
    // A failed lookup gives all ones, a value IsDeviceAddress rejects, so one check covers both
    // cases. The ending ".invalid" is reserved and cannot resolve.
    EXPECT_EQ(ResolveHostName("no-such-host.invalid"), 0xFFFFFFFFu);
    EXPECT_EQ(ResolveHostName(""), 0xFFFFFFFFu);
}

}  // namespace
