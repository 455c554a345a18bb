// The SNMP engine against real agents on loopback: snmpd and snmpsim started here, traps from
// snmptrap, and a responder of the test's own for late and malformed answers.
#include "core/yumo_snmp.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "core/request_lists.h"
#include "core/snmp_query.h"
#include "platform/text.h"
#include "tests/snmp/snmp_test_util.h"
#include "tests/support/snmp_agents.h"

using namespace std::chrono;
using snmptest::Loopback;
using snmptest::ResponseTo;
using snmptest::Result;
using snmptest::ResultSink;
using snmptest::UdpResponder;
using testpeers::SnmpdAgent;
using testpeers::SnmpdOverride;
using testpeers::SnmprecRow;
using testpeers::SnmpsimAgents;

namespace {

// Drives CYumoSnmp over real UDP sockets and checks what reaches the notify window. EngineTest
// joins a ResultSink to the engine; a test typically sends with Get, waits on the sink for a
// number of results and then reads the copies. TrapTest adds a free trap port and senders for both
// trap versions. Several tests end with a quiet wait, since an unwanted message shows itself only
// by arriving. The engine already runs when a test begins; TearDown stops it and clears the global
// notify window, so nothing carries over to the next test.
const char kU[] = ".1.3.6.1.4.1.935.1.1.1.";

// Tries to bind the port on the wildcard address and closes the socket again, so the probe itself
// does not hold the port. A UDP listener still open there makes bind fail.
bool PortFree(DWORD port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    close(s);
    return ok;
}

// Time for a message that should not come to show up all the same.
constexpr int kQuietMs = 400;

// Each case runs twice: with the worker reading the replies, and with the notify window's own thread
// reading them between its messages, as the polling thread does.
class EngineTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine.SetNotifyWnd(sink.Wnd());
        if (GetParam()) sink.ReadFor(&engine);
    }
    void TearDown() override {
        sink.ReadFor(nullptr);
        engine.Stop(1);
        g_hSnmpNotifyWnd = nullptr;
    }

    // Fills both the address text and the numeric m_dwIP. Tests that need a mismatch between the
    // two change m_strAddress afterwards.
    static CSnmpQuery Query(const std::string& address, std::uint16_t port,
                            const std::string& community = "vormed") {
        CSnmpQuery q;
        q.m_strAddress = address;
        q.m_dwIP = text::InetAddr(address.c_str());
        q.m_wPort = port;
        q.m_strCommunity = community;
        return q;
    }

    // One binding serves as the template for the whole list: SetOid replaces its name on each turn
    // and the tag stays, so this relies on AddCopy taking a copy.
    static void AddOids(COIDMib& list, int tag, const std::vector<std::string>& oids) {
        CAOIDStruct t;
        t.m_nTag = tag;
        for (const std::string& o : oids) {
            t.SetOid(o);
            list.AddCopy(t);
        }
    }

    // Returns what SendRequest gives, which these tests expect to be the tag of the list when it
    // was sent and 0 when nothing went out. The list is gone when Get returns, before the reply is
    // looked at.
    int Get(CSnmpQuery& q, int tag, const std::vector<std::string>& oids) {
        COIDMib list;
        AddOids(list, tag, oids);
        return engine.SendRequest(&list, &q);
    }

    ResultSink sink;
    CYumoSnmp engine;
};

TEST_P(EngineTest, GetReplyCarriesTagSenderNameAndValue) {
    const std::string text99(99, 'q');
    SnmpsimAgents agent;
    ASSERT_TRUE(agent.Start({"127.0.0.1"}, {{
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.1.0", "2", "-1"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.2.0", "4", text99},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.3.0", "6", "1.3.6.1.4.1.935.10"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.4.0", "64", "192.0.2.7"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.5.0", "65", "77"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.6.0", "66", "88"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.7.0", "67", "123456"},
                                               {"1.3.6.1.4.1.935.1.1.1.1.1.8.0", "4", ""},
                                           }}))
        << agent.LastError();
    CSnmpQuery q = Query("127.0.0.1", agent.Port());
    std::vector<std::string> oids;
    for (int i = 1; i <= 8; ++i) oids.push_back(std::string(kU) + "1.1." + std::to_string(i) + ".0");
    ASSERT_EQ(Get(q, SNMPTAG_STATUS, oids), SNMPTAG_STATUS);

    ASSERT_EQ(sink.WaitFor(1, 5000), 1u);
    const Result r = sink.Results()[0];
    EXPECT_EQ(r.code, SNMPRES_REPLY);
    ASSERT_EQ(r.bindings.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(r.bindings[i].m_strOid, oids[i]);
        EXPECT_EQ(r.bindings[i].m_nOidLen, 14);
        EXPECT_EQ(r.bindings[i].m_nTag, SNMPTAG_STATUS);
        EXPECT_EQ(r.bindings[i].m_dwIP, Loopback());
    }
    EXPECT_EQ(r.bindings[0].m_byType, ASN_INTEGER);
    EXPECT_EQ(r.bindings[0].GetInteger(), -1);
    EXPECT_EQ(r.bindings[1].m_byType, ASN_OCTET_STR);
    EXPECT_EQ(r.bindings[1].GetText(), text99);
    EXPECT_EQ(r.bindings[2].m_byType, ASN_OBJECT_ID);
    const BYTE oidBytes[] = {1, 0, 0, 0, 3, 0, 0, 0, 6,    0, 0, 0, 1,  0, 0, 0,
                             4, 0, 0, 0, 1, 0, 0, 0, 0xA7, 3, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(std::memcmp(r.bindings[2].m_value, oidBytes, sizeof(oidBytes)), 0);
    EXPECT_EQ(r.bindings[3].m_byType, ASN_IPADDRESS);
    const BYTE ip[] = {192, 0, 2, 7, 0};
    EXPECT_EQ(std::memcmp(r.bindings[3].m_value, ip, sizeof(ip)), 0);
    for (size_t i : {4, 5}) {
        EXPECT_EQ(r.bindings[i].m_byType, i == 4 ? ASN_COUNTER : ASN_GAUGE);
        EXPECT_EQ(r.bindings[i].GetInteger(), 0);
        EXPECT_EQ(r.bindings[i].GetText(), "");
    }
    EXPECT_EQ(r.bindings[6].m_byType, ASN_TIMETICKS);
    EXPECT_EQ(r.bindings[6].GetInteger(), 123456);
    EXPECT_EQ(r.bindings[7].GetText(), "");

    std::this_thread::sleep_for(milliseconds(kQuietMs));
    EXPECT_EQ(sink.Count(), 1u);
}

TEST_P(EngineTest, ErrorStatusAndForeignSysObjectIdDropTheReply) {
    SnmpdAgent foreign, known;
    ASSERT_TRUE(foreign.Start({{".1.3.6.1.2.1.1.2.0", "object_id", ".1.3.6.1.4.1.311.1.1"},
                               {std::string(kU) + "1.1.1.0", "integer", "5"}}))
        << foreign.LastError();
    ASSERT_TRUE(known.Start({{".1.3.6.1.2.1.1.2.0", "object_id", ".1.3.6.1.4.1.935.10"},
                             {std::string(kU) + "1.1.1.0", "integer", "5"}}))
        << known.LastError();
    CSnmpQuery qf = Query("127.0.0.1", foreign.Port()), qk = Query("127.0.0.1", known.Port());
    const std::string objectId = ".1.3.6.1.2.1.1.2.0", upTime = ".1.3.6.1.2.1.1.3.0",
                      present = std::string(kU) + "1.1.1.0", missing = std::string(kU) + "9.9.9.0";

    // An OID the agent lacks: SNMPv1 answers the whole GET with noSuchName.
    ASSERT_NE(Get(qk, SNMPTAG_STATUS, {upTime, missing, present}), 0);
    // sysObjectID.0 of another enterprise drops the reply, also behind bindings already gathered.
    ASSERT_NE(Get(qf, SNMPTAG_IDENTIFY, {objectId}), 0);
    ASSERT_NE(Get(qf, SNMPTAG_STATUS, {upTime, present, objectId}), 0);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    EXPECT_EQ(sink.Count(), 0u);

    // The same lists without the missing OID, and from the agent of enterprise 935, are handed on.
    ASSERT_NE(Get(qk, SNMPTAG_IDENTIFY, {objectId}), 0);
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    ASSERT_NE(Get(qk, SNMPTAG_STATUS, {upTime, present, objectId}), 0);
    ASSERT_EQ(sink.WaitFor(2, 3000), 2u);
    ASSERT_NE(Get(qf, SNMPTAG_STATUS, {upTime, present}), 0);
    ASSERT_EQ(sink.WaitFor(3, 3000), 3u);
    const auto results = sink.Results();
    ASSERT_EQ(results[0].bindings.size(), 1u);
    EXPECT_EQ(results[0].bindings[0].m_nTag, SNMPTAG_IDENTIFY);
    oid value[32];
    const oid expect[] = {1, 3, 6, 1, 4, 1, 935, 10};
    ASSERT_EQ(results[0].bindings[0].GetOidValue(value, 32), 8u);
    EXPECT_EQ(snmp_oid_compare(value, 8, expect, 8), 0);
    ASSERT_EQ(results[1].bindings.size(), 3u);
    EXPECT_EQ(results[1].bindings[1].GetInteger(), 5);
    EXPECT_EQ(results[2].bindings.size(), 2u);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    EXPECT_EQ(sink.Count(), 3u);
}

TEST_P(EngineTest, SysObjectIdOfEitherEnterprisePassesAtManySnmpsimEndpoints) {
    struct {
        const char* address;
        const char* objectId;
        bool passes;
    } agents[] = {
        {"127.0.7.1", "1.3.6.1.4.1.935.10", true},   {"127.0.7.2", "1.3.6.1.4.1.13409.1.2", true},
        {"127.0.7.3", "1.3.6.1.4.1.311.1.1", false}, {"127.0.7.4", "1.3.6.1.4.1.9.1", false},
        {"127.0.7.5", "1.3.6.1.4.1", false},
    };
    std::vector<std::string> addresses;
    std::vector<std::vector<SnmprecRow>> records;
    for (const auto& a : agents) {
        addresses.push_back(a.address);
        records.push_back({{"1.3.6.1.2.1.1.2.0", "6", a.objectId}, {"1.3.6.1.2.1.1.5.0", "4", a.address}});
    }
    SnmpsimAgents sim;
    ASSERT_TRUE(sim.Start(addresses, records)) << sim.LastError();
    size_t passing = 0;
    for (const auto& a : agents) {
        CSnmpQuery q = Query(a.address, sim.Port());
        ASSERT_NE(Get(q, SNMPTAG_IDENTIFY, {".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.5.0"}), 0);
        passing += a.passes;
    }
    EXPECT_EQ(sink.WaitFor(passing, 5000), passing);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    const auto results = sink.Results();
    ASSERT_EQ(results.size(), passing);
    for (const Result& r : results) {
        ASSERT_EQ(r.bindings.size(), 2u);
        // Each endpoint answers from its own data: the name is its address.
        EXPECT_EQ(Loopback(r.bindings[1].GetText().c_str()), r.bindings[0].m_dwIP);
    }
}

TEST_P(EngineTest, LongStringIsCutAndStaysTerminated) {
    std::string text300;
    for (int i = 0; i < 300; ++i) text300 += static_cast<char>('a' + i % 26);
    SnmpdAgent agent;
    ASSERT_TRUE(agent.Start({{".1.3.6.1.2.1.1.5.0", "octet_str", text300}})) << agent.LastError();
    CSnmpQuery q = Query("127.0.0.1", agent.Port());
    ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.5.0"}), 0);
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    const CAOIDStruct b = sink.Results()[0].bindings.at(0);
    EXPECT_EQ(b.m_byType, ASN_OCTET_STR);
    EXPECT_EQ(b.GetText(), text300.substr(0, 99));
    EXPECT_EQ(b.m_value[99], 0);
}

// Picks a free trap port for each test, so a test does not meet a listener left on a fixed port.
class TrapTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up must still run, or the engine would have no window to send its results
        // to.
        EngineTest::SetUp();
        trapQuery.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    }
    // Generic trap 6 means enterprise-specific, and 5 is the specific code under enterprise 935.
    bool TrapV1(const std::vector<testpeers::TrapVar>& vars = {}) {
        return testpeers::SendTrapV1("127.0.0.1", static_cast<std::uint16_t>(trapQuery.m_dwTrapPort),
                                     "public", ".1.3.6.1.4.1.935", 6, 5, vars);
    }
    // The SNMPv2c form of the same trap: enterprise 935, a 0 and the specific code 5 give
    // .1.3.6.1.4.1.935.0.5.
    bool TrapV2c(const std::vector<testpeers::TrapVar>& vars = {}) {
        return testpeers::SendTrapV2c("127.0.0.1", static_cast<std::uint16_t>(trapQuery.m_dwTrapPort),
                                      "public", ".1.3.6.1.4.1.935.0.5", vars);
    }
    CSnmpQuery trapQuery;
};

TEST_P(TrapTest, EachListenerHearsOnlyItsOwnVersion) {
    const std::vector<testpeers::TrapVar> vars = {{".1.3.6.1.4.1.935.1.1.1.2.2.1.0", 's', "UPS on battery"},
                                                  {".1.3.6.1.4.1.935.1.1.1.2.2.2.0", 'i', "-1"}};
    ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, FALSE));
    EXPECT_TRUE(engine.IsTrapOpen());
    ASSERT_TRUE(TrapV2c(vars));
    ASSERT_TRUE(TrapV1(vars));
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    auto results = sink.Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, SNMPRES_TRAP);
    ASSERT_EQ(results[0].bindings.size(), 2u);
    EXPECT_EQ(results[0].bindings[0].m_strOid, vars[0].oid);
    EXPECT_EQ(results[0].bindings[0].GetText(), "UPS on battery");
    EXPECT_EQ(results[0].bindings[1].GetInteger(), -1);
    for (const CAOIDStruct& b : results[0].bindings) {
        EXPECT_EQ(b.m_nTag, 0);
        EXPECT_EQ(b.m_dwIP, Loopback());
    }

    // Reopening closes the old listener first: its port is free again and the list holds one.
    const DWORD oldPort = trapQuery.m_dwTrapPort;
    trapQuery.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, TRUE));
    EXPECT_EQ(engine.GetSessionCount(), 1u);
    EXPECT_TRUE(PortFree(oldPort));
    sink.Clear();
    ASSERT_TRUE(TrapV1(vars));
    ASSERT_TRUE(TrapV2c(vars));
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    results = sink.Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, SNMPRES_TRAP);
    // sysUpTime.0 and snmpTrapOID.0 open every SNMPv2c trap.
    ASSERT_EQ(results[0].bindings.size(), 4u);
    EXPECT_EQ(results[0].bindings[0].m_strOid, ".1.3.6.1.2.1.1.3.0");
    EXPECT_EQ(results[0].bindings[1].m_strOid, ".1.3.6.1.6.3.1.1.4.1.0");
    EXPECT_EQ(results[0].bindings[2].GetText(), "UPS on battery");
}

TEST_P(TrapTest, ReopeningOnTheSamePortSwitchesTheVersion) {
    for (BOOL v2c : {FALSE, TRUE, FALSE, TRUE}) {
        SCOPED_TRACE(v2c);
        sink.Clear();
        ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, v2c));
        EXPECT_EQ(engine.GetSessionCount(), 1u);
        ASSERT_TRUE(v2c ? TrapV2c() : TrapV1());
        ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
        EXPECT_EQ(sink.Results()[0].bindings.size(), v2c ? 2u : 0u);
    }
}

TEST_P(TrapTest, TrapWithoutVariablesGivesOneEmptyList) {
    ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, FALSE));
    ASSERT_TRUE(TrapV1());
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    const auto results = sink.Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, SNMPRES_TRAP);
    EXPECT_TRUE(results[0].bindings.empty());
}

TEST_P(TrapTest, TakenPortFailsAndNothingElseBreaks) {
    const int taker = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(trapQuery.m_dwTrapPort));
    ASSERT_EQ(bind(taker, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    EXPECT_FALSE(engine.OpenTrapSession(&trapQuery, FALSE));
    EXPECT_FALSE(engine.IsTrapOpen());
    EXPECT_EQ(engine.GetSessionCount(), 0u);
    CSnmpQuery badPort = trapQuery;
    badPort.m_dwTrapPort = 70000;
    EXPECT_FALSE(engine.OpenTrapSession(&badPort, FALSE));

    SnmpdAgent agent;
    ASSERT_TRUE(agent.Start({})) << agent.LastError();
    CSnmpQuery q = Query("127.0.0.1", agent.Port());
    ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    EXPECT_EQ(sink.WaitFor(1, 3000), 1u);
    close(taker);
    ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, FALSE));
    ASSERT_TRUE(TrapV1());
    EXPECT_EQ(sink.WaitFor(2, 3000), 2u);
}

TEST_P(TrapTest, GarbageAndTruncatedMessagesChangeNothing) {
    // A real trap's bytes, caught from snmptrap on a socket of our own.
    const int catcher = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t alen = sizeof(a);
    ASSERT_EQ(bind(catcher, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    getsockname(catcher, reinterpret_cast<sockaddr*>(&a), &alen);
    ASSERT_TRUE(testpeers::SendTrapV1("127.0.0.1", ntohs(a.sin_port), "public", ".1.3.6.1.4.1.935", 6, 5,
                                      {{".1.3.6.1.4.1.935.1.1.1.2.2.1.0", 's', "text"}}));
    char buf[2048];
    pollfd p{catcher, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 3000), 1);
    const std::string trap(buf, static_cast<size_t>(recv(catcher, buf, sizeof(buf), 0)));
    close(catcher);

    std::vector<std::string> bad;
    for (size_t n = 0; n < trap.size(); ++n) bad.push_back(trap.substr(0, n));
    std::mt19937 rnd(7);
    for (int i = 0; i < 200; ++i) {
        std::string g(rnd() % 600, '\0');
        for (char& c : g) c = static_cast<char>(rnd());
        if (i % 2) g[0] = 0x30;  // looks like a message
        bad.push_back(g);
    }
    std::string lying = trap;
    lying[1] = static_cast<char>(0x7F);  // a length that claims more than there is
    bad.push_back(lying);
    bad.push_back(std::string(60000, '\x30'));

    ASSERT_TRUE(engine.OpenTrapSession(&trapQuery, FALSE));
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(trapQuery.m_dwTrapPort));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (size_t i = 0; i < bad.size(); ++i) {
        sendto(s, bad[i].data(), bad[i].size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        if (i % 50 == 0)
            std::this_thread::sleep_for(milliseconds(2));  // keep the socket buffer from overflowing
    }
    sendto(s, trap.data(), trap.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    close(s);
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);

    // The same at a request socket: broken answers first, then the real one.
    sink.Clear();
    UdpResponder responder([](const std::string& request) {
        const std::string good = ResponseTo(request);
        UdpResponder::Reply replies;
        for (size_t n = 0; n < good.size(); ++n) replies.push_back({0, good.substr(0, n)});
        replies.push_back({0, std::string(40, '\xff')});
        replies.push_back({0, good});
        return replies;
    });
    CSnmpQuery q = Query("127.0.0.1", responder.Port());
    ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0", ".1.3.6.1.2.1.1.5.0"}), 0);
    ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
    std::this_thread::sleep_for(milliseconds(kQuietMs));
    const auto results = sink.Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, SNMPRES_REPLY);
    ASSERT_EQ(results[0].bindings.size(), 2u);
    EXPECT_EQ(results[0].bindings[1].m_byType, ASN_NULL);
    // The broken answers left the request open; the real one closed it. The listener stays.
    EXPECT_EQ(engine.GetSessionCount(), 1u);
    EXPECT_TRUE(engine.IsTrapOpen());
}

TEST_P(EngineTest, AnsweredSessionsCloseAtOnceAndTheRestAfterTwoSecondsSoALateReplyIsLost) {
    UdpResponder prompt([](const std::string& r) { return UdpResponder::Reply{{0, ResponseTo(r)}}; });
    UdpResponder late([](const std::string& r) { return UdpResponder::Reply{{2500, ResponseTo(r)}}; });
    CSnmpQuery qp = Query("127.0.0.1", prompt.Port()), ql = Query("127.0.0.1", late.Port());
    const auto sent = steady_clock::now();
    ASSERT_NE(Get(ql, SNMPTAG_IDENTIFY, {".1.3.6.1.2.1.1.3.0"}), 0);
    for (int i = 0; i < 20; ++i) ASSERT_NE(Get(qp, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    ASSERT_EQ(sink.WaitFor(20, 3000), 20u);
    // An answered request is closed in the pass that read its reply; the unanswered one stays open.
    EXPECT_EQ(engine.GetSessionCount(), 1u);

    // Every session is gone after 2000 ms plus one pass of the worker (with room for a busy machine).
    while (engine.GetSessionCount() > 0 && steady_clock::now() - sent < milliseconds(3000))
        std::this_thread::sleep_for(milliseconds(5));
    const auto closed = duration_cast<milliseconds>(steady_clock::now() - sent).count();
    EXPECT_EQ(engine.GetSessionCount(), 0u);
    EXPECT_GE(closed, 2000);
    EXPECT_LE(closed, 2000 + SNMP_WORKER_WAIT_MS + 250);

    std::this_thread::sleep_for(milliseconds(900));
    EXPECT_EQ(late.Requests(), 1);
    for (const Result& r : sink.Results()) EXPECT_EQ(r.bindings.at(0).m_nTag, SNMPTAG_STATUS);
    EXPECT_EQ(sink.Count(), 20u);
}

TEST_P(EngineTest, NewSessionIsServedWithoutWaitingForThePass) {
    UdpResponder prompt([](const std::string& r) { return UdpResponder::Reply{{0, ResponseTo(r)}}; });
    CSnmpQuery q = Query("127.0.0.1", prompt.Port());
    // Each request goes out while the worker already waits; unless the new socket is watched at once,
    // its reply would wait for the rest of that pass.
    std::vector<long> roundTrips;
    for (size_t i = 1; i <= 15; ++i) {
        std::this_thread::sleep_for(milliseconds(5));
        const auto t0 = steady_clock::now();
        ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
        ASSERT_EQ(sink.WaitFor(i, 2000), i);
        roundTrips.push_back(duration_cast<microseconds>(sink.Results()[i - 1].at - t0).count());
    }
    std::nth_element(roundTrips.begin(), roundTrips.begin() + 7, roundTrips.end());
    EXPECT_LT(roundTrips[7], SNMP_WORKER_WAIT_MS * 1000 / 2);
}

TEST_P(EngineTest, RepliesArriveAboveDescriptor1024) {
    rlimit lim;
    getrlimit(RLIMIT_NOFILE, &lim);
    if (lim.rlim_max < 2048) GTEST_SKIP() << "the descriptor limit " << lim.rlim_max << " is below 2048";
    const rlimit old = lim;
    lim.rlim_cur = std::max<rlim_t>(lim.rlim_cur, 2048);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lim), 0);
    std::vector<int> filler;
    while (filler.empty() || filler.back() < 1100) filler.push_back(dup(0));

    UdpResponder prompt([](const std::string& r) { return UdpResponder::Reply{{0, ResponseTo(r)}}; });
    CSnmpQuery q = Query("127.0.0.1", prompt.Port());
    ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    EXPECT_EQ(sink.WaitFor(1, 3000), 1u);
    CSnmpQuery trap;
    trap.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    ASSERT_TRUE(engine.OpenTrapSession(&trap, FALSE));
    ASSERT_TRUE(testpeers::SendTrapV1("127.0.0.1", static_cast<std::uint16_t>(trap.m_dwTrapPort), "public",
                                      ".1.3.6.1.4.1.935", 6, 1));
    EXPECT_EQ(sink.WaitFor(2, 3000), 2u);
    engine.Stop(1);
    for (int fd : filler) close(fd);
    setrlimit(RLIMIT_NOFILE, &old);
}

TEST_P(EngineTest, StopClosesEverythingAndTheEngineStartsAgain) {
    SnmpdAgent agent;
    ASSERT_TRUE(agent.Start({})) << agent.LastError();
    CSnmpQuery q = Query("127.0.0.1", agent.Port());
    CSnmpQuery trap;
    trap.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sink.Clear();
        ASSERT_TRUE(engine.IsRunning());
        ASSERT_TRUE(engine.OpenTrapSession(&trap, round == 1));
        ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
        ASSERT_EQ(sink.WaitFor(1, 3000), 1u);
        CSnmpQuery silent = Query("127.0.0.1", testpeers::FreeUdpPort());
        ASSERT_NE(Get(silent, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
        EXPECT_EQ(engine.GetSessionCount(), 2u);  // the listener and the unanswered request

        EXPECT_EQ(engine.Stop(1), 1);
        EXPECT_FALSE(engine.IsRunning());
        EXPECT_EQ(engine.GetSessionCount(), 0u);
        EXPECT_FALSE(engine.IsTrapOpen());
        EXPECT_TRUE(PortFree(trap.m_dwTrapPort)) << "the listener's socket is closed";
        EXPECT_EQ(engine.Stop(1), 1);
        EXPECT_EQ(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
        EXPECT_FALSE(engine.OpenTrapSession(&trap, FALSE));
        ASSERT_TRUE(engine.Start());
    }
}

TEST_P(EngineTest, AResultsHandlerMaySendTheNextRequest) {
    // The polling window sends its next GET from inside WM_SNMP_RESULT, on its own thread: the worker
    // must have left the session lock before it sends, or this chain stops at its first link.
    SnmpdAgent agent;
    ASSERT_TRUE(agent.Start({})) << agent.LastError();
    CSnmpQuery q = Query("127.0.0.1", agent.Port());
    constexpr size_t kChain = 50;
    std::atomic<size_t> sentByHandler{0};
    sink.OnResult([&](const Result&) {
        if (sentByHandler < kChain - 1 && Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}) != 0)
            ++sentByHandler;
    });
    ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    EXPECT_EQ(sink.WaitFor(kChain, 10000), kChain);
    EXPECT_EQ(sentByHandler.load(), kChain - 1);
}

TEST_P(EngineTest, AReplyIsReadByTheReaderOfTheModeOnly) {
    // While the receiver's thread is busy, a reply that came is read at once by the worker, which
    // closes its session; with the receiver's thread reading, it waits for that thread and only then
    // closes, the worker leaving it alone until its lifetime ends.
    UdpResponder prompt([](const std::string& r) { return UdpResponder::Reply{{0, ResponseTo(r)}}; });
    CSnmpQuery q = Query("127.0.0.1", prompt.Port());
    constexpr int kBusyMs = 600;
    std::atomic<bool> busy{false};
    sink.OnResult([&](const Result& r) {
        if (r.bindings.at(0).m_nTag != SNMPTAG_IDENTIFY) return;
        busy = true;
        ASSERT_NE(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
        std::this_thread::sleep_for(milliseconds(kBusyMs));
    });
    ASSERT_NE(Get(q, SNMPTAG_IDENTIFY, {".1.3.6.1.2.1.1.3.0"}), 0);
    const auto deadline = steady_clock::now() + seconds(3);
    while (!busy && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(1));
    ASSERT_TRUE(busy);
    std::this_thread::sleep_for(milliseconds(kBusyMs / 2));
    EXPECT_EQ(engine.GetSessionCount(), GetParam() ? 1u : 0u);
    ASSERT_EQ(sink.WaitFor(2, 3000), 2u);
    EXPECT_EQ(sink.Results()[1].bindings.at(0).m_nTag, SNMPTAG_STATUS);
    while (engine.GetSessionCount() > 0 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(engine.GetSessionCount(), 0u);
}

TEST_P(EngineTest, LaggingReceiverGetsEveryReplyOfABurstInEachSendersOrder) {
    // The receiver falls behind the burst by more than a session lives, slowly or by stalling at once:
    // the worker hands the replies on without waiting for it, reads what its bounded backlog has left
    // in the sockets before their sessions expire, and so loses none; each agent's replies keep the
    // order in which they came.
    constexpr int kAgents = 4, kEach = 100;
    struct Case {
        const char* name;
        std::function<void(size_t)> handle;  // given how many results came before this one
    };
    const Case cases[] = {
        {"slow throughout", [](size_t) { std::this_thread::sleep_for(std::chrono::milliseconds(8)); }},
        {"stalled, then quick",
         [](size_t before) {
             if (before == 0)
                 std::this_thread::sleep_for(std::chrono::milliseconds(SNMP_REQUEST_LIFETIME_MS + 800));
         }},
    };
    std::vector<std::unique_ptr<UdpResponder>> agents;
    std::vector<CSnmpQuery> queries;
    for (int a = 0; a < kAgents; ++a) {
        const std::string address = "127.0.77." + std::to_string(a + 1);
        auto echo = [](const std::string& r) { return UdpResponder::Reply{{0, ResponseTo(r)}}; };
        agents.push_back(std::make_unique<UdpResponder>(echo, address));
        queries.push_back(Query(address, agents.back()->Port()));
    }
    std::atomic<size_t> seen{0};
    std::atomic<const Case*> current{nullptr};
    sink.OnResult([&](const Result&) { current.load()->handle(seen++); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        seen = 0;
        sink.Clear();
        for (int i = 1; i <= kEach; ++i)
            for (CSnmpQuery& q : queries) ASSERT_EQ(Get(q, i, {".1.3.6.1.2.1.1.3.0"}), i);

        const size_t all = kAgents * kEach;
        EXPECT_EQ(sink.WaitFor(all, 20000), all);
        std::map<DWORD, std::vector<int>> tagsBySender;
        for (const Result& r : sink.Results()) {
            ASSERT_EQ(r.code, SNMPRES_REPLY);
            ASSERT_EQ(r.bindings.size(), 1u);
            tagsBySender[r.bindings[0].m_dwIP].push_back(r.bindings[0].m_nTag);
        }
        std::vector<int> inOrder(kEach);
        std::iota(inOrder.begin(), inOrder.end(), 1);
        ASSERT_EQ(tagsBySender.size(), static_cast<size_t>(kAgents));
        for (const CSnmpQuery& q : queries) EXPECT_EQ(tagsBySender[q.m_dwIP], inOrder) << q.m_strAddress;
    }
}

TEST_P(EngineTest, ManyThreadsSendWhileTrapsArrive) {
    // Every library call is made under the engine's lock: sends from several threads, the worker's
    // reads and traps at the same time lose nothing and break nothing.
    SnmpdAgent agent;
    ASSERT_TRUE(agent.Start({})) << agent.LastError();
    CSnmpQuery trap;
    trap.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    ASSERT_TRUE(engine.OpenTrapSession(&trap, FALSE));
    constexpr int kThreads = 4, kEach = 100, kTraps = 5;
    // Requests out at once, all threads together: more would overflow the agent's socket buffer on a
    // loaded machine, and the agent would drop them.
    constexpr int kWindow = 48;
    std::atomic<int> sent{0};
    std::vector<std::thread> senders;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&] {
            CSnmpQuery q = Query("127.0.0.1", agent.Port());
            for (int i = 0; i < kEach; ++i) {
                while (sent - static_cast<int>(sink.Count()) >= kWindow &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0", ".1.3.6.1.2.1.1.5.0"}) == SNMPTAG_STATUS)
                    ++sent;
            }
        });
    int trapsSent = 0;
    for (int i = 0; i < kTraps; ++i)
        trapsSent += testpeers::SendTrapV1("127.0.0.1", static_cast<std::uint16_t>(trap.m_dwTrapPort),
                                           "public", ".1.3.6.1.4.1.935", 6, i + 1);
    for (auto& t : senders) t.join();
    EXPECT_EQ(sent.load(), kThreads * kEach);
    EXPECT_EQ(trapsSent, kTraps);
    const size_t all = static_cast<size_t>(kThreads * kEach + kTraps);
    EXPECT_EQ(sink.WaitFor(all, 10000), all);
    size_t replies = 0, traps = 0;
    for (const Result& r : sink.Results()) {
        if (r.code == SNMPRES_REPLY) {
            ++replies;
            EXPECT_EQ(r.bindings.size(), 2u);
        } else if (r.code == SNMPRES_TRAP) {
            ++traps;
        }
    }
    EXPECT_EQ(replies, static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(traps, static_cast<size_t>(kTraps));
}

TEST_P(EngineTest, EmptyListAndUnopenableSessionSendNothing) {
    COIDMib empty;
    CSnmpQuery q = Query("127.0.0.1", 161);
    EXPECT_EQ(engine.SendRequest(&empty, &q), 0);
    // No numeric address (a name that was never resolved, or none at all): nothing is sent.
    CSnmpQuery bad = Query("no such host.invalid", 161);
    EXPECT_EQ(Get(bad, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    CSnmpQuery zero = Query("0.0.0.0", 161);
    EXPECT_EQ(Get(zero, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0"}), 0);
    EXPECT_EQ(engine.SendRequest(nullptr, &q), 0);
    EXPECT_EQ(engine.DiscoverFamily935(nullptr), 0);
    EXPECT_EQ(Get(q, SNMPTAG_STATUS, {".1.3.6.1.2.1.1.3.0", "not an oid"}), 0);
    EXPECT_EQ(engine.GetSessionCount(), 0u);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(sink.Count(), 0u);
}

}  // namespace

namespace {

// The stored address text of a device may read as another transport or as a host name (a damaged or
// hand-made tree file); the request still goes by UDP to the device's numeric address, at once.
TEST_P(EngineTest, StoredAddressTextNeverChoosesTheTransport) {
    SnmpsimAgents agent;
    ASSERT_TRUE(agent.Start({"127.0.0.1"}, {{{"1.3.6.1.2.1.1.3.0", "67", "42"}}})) << agent.LastError();
    // A TCP listener on the same port that accepts and never answers: a TCP session to it would hang.
    const int tcp = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(tcp, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(agent.Port());
    ASSERT_EQ(bind(tcp, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
    ASSERT_EQ(listen(tcp, 4), 0);
    const std::string port = std::to_string(agent.Port());
    const std::vector<std::string> texts = {"tcp:127.0.0.1:" + port, "unix:/nonexistent/pembrosk",
                                            "tcp:127.0.0.1", "udp6:[::1]:" + port, "ups.invalid"};
    int tag = 1;
    for (const std::string& t : texts) {
        CSnmpQuery q = Query("127.0.0.1", agent.Port());
        q.m_strAddress = t;
        EXPECT_EQ(Get(q, tag, {".1.3.6.1.2.1.1.3.0"}), tag) << t;
        ASSERT_EQ(sink.WaitFor(static_cast<size_t>(tag), 10000), static_cast<size_t>(tag)) << t;
        EXPECT_EQ(sink.Results().back().bindings.at(0).m_dwIP, Loopback()) << t;
        ++tag;
    }
    close(tcp);
}

}  // namespace

namespace {

std::string Reader(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "ReceiverReads" : "WorkerReads";
}

INSTANTIATE_TEST_SUITE_P(Readers, EngineTest, ::testing::Bool(), Reader);
INSTANTIATE_TEST_SUITE_P(Readers, TrapTest, ::testing::Bool(), Reader);

}  // namespace
