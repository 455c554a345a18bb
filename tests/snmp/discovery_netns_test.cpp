// Broadcast discovery: agents in network namespaces of their own, joined by a bridge, answer one
// broadcast from the sender's namespace; each answer reaches the engine as one reply.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "core/request_lists.h"
#include "core/snmp_query.h"
#include "core/yumo_snmp.h"
#include "tests/snmp/snmp_test_util.h"
#include "tests/support/snmp_agents.h"

using namespace std::chrono;
using snmptest::Result;
using snmptest::ResultSink;
using testpeers::NetnsLab;
using testpeers::SnmpdAgent;
using testpeers::SnmpdOverride;

namespace {

// Every OID of both discovery lists, so that no agent answers with an error status.
std::vector<SnmpdOverride> AgentData(const std::string& name, const std::string& objectId) {
    std::vector<SnmpdOverride> rows = {{".1.3.6.1.2.1.1.2.0", "object_id", objectId},
                                       {".1.3.6.1.2.1.1.5.0", "octet_str", name}};
    std::set<std::string> seen = {".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.5.0"};
    for (int tag : {SNMPTAG_DISCOVER_935, SNMPTAG_DISCOVER_13409})
        for (size_t i = 0; i < RequestListSize(tag); ++i) {
            const std::string oid = RequestListOid(tag, i);
            if (oid.rfind(".1.3.6.1.4.1.", 0) == 0 && seen.insert(oid).second)
                rows.push_back({oid, "integer", "1"});
        }
    return rows;
}

TEST(DiscoveryNetnsTest, OneBroadcastGetsOneReplyPerAgentOfEitherEnterprise) {
    std::string why;
    if (!NetnsLab::Available(&why)) GTEST_SKIP() << "broadcast discovery needs namespaces: " << why;
    NetnsLab lab;
    ASSERT_TRUE(lab.Create(4)) << lab.LastError();

    // Three agents under enterprise 935 or 13409, and one of another enterprise that must stay unseen.
    const char* objectIds[] = {".1.3.6.1.4.1.935.10", ".1.3.6.1.4.1.935.10", ".1.3.6.1.4.1.13409.1.2",
                               ".1.3.6.1.4.1.311.1.1"};
    const std::uint16_t port = testpeers::FreeUdpPort();
    std::vector<std::unique_ptr<SnmpdAgent>> agents;
    for (int i = 0; i < lab.AgentCount(); ++i) {
        agents.push_back(std::make_unique<SnmpdAgent>());
        ASSERT_TRUE(agents.back()->Start(AgentData("agent" + std::to_string(i), objectIds[i]), "0.0.0.0",
                                         port, "vormed", lab.AgentNamespace(i)))
            << agents.back()->LastError();
    }

    ResultSink sink;
    CYumoSnmp engine;
    engine.SetNotifyWnd(sink.Wnd());
    int sent935 = 0, sent13409 = 0;
    CSnmpQuery query;
    query.m_wPort = port;
    ASSERT_TRUE(lab.RunInSender([&] {
        sent935 = engine.DiscoverFamily935(&query);
        sent13409 = engine.DiscoverFamily13409(&query);
    }));
    EXPECT_TRUE(query.IsBroadcast());
    EXPECT_EQ(sent935, SNMPTAG_DISCOVER_935);
    EXPECT_EQ(sent13409, SNMPTAG_DISCOVER_13409);

    EXPECT_EQ(sink.WaitFor(6, 5000), 6u);
    // A broadcast request stays open after its first answer, for the answers of the other agents.
    EXPECT_EQ(engine.GetSessionCount(), 2u);
    std::this_thread::sleep_for(milliseconds(500));
    const std::vector<Result> results = sink.Results();
    ASSERT_EQ(results.size(), 6u);
    std::map<int, std::set<DWORD>> senders;
    for (const Result& r : results) {
        EXPECT_EQ(r.code, SNMPRES_REPLY);
        ASSERT_FALSE(r.bindings.empty());
        const int tag = r.bindings[0].m_nTag;
        EXPECT_EQ(r.bindings.size(), RequestListSize(tag));
        for (size_t i = 0; i < r.bindings.size(); ++i) {
            EXPECT_EQ(r.bindings[i].m_nTag, tag);
            EXPECT_EQ(r.bindings[i].m_strOid, RequestListOid(tag, i));
            EXPECT_EQ(r.bindings[i].m_dwIP, r.bindings[0].m_dwIP);
        }
        senders[tag].insert(r.bindings[0].m_dwIP);
        // sysName.0 tells which agent answered: it must be the one at the sender address.
        for (int i = 0; i < lab.AgentCount(); ++i) {
            if (lab.AgentIp(i) == r.bindings[0].m_dwIP) {
                EXPECT_EQ(r.bindings[3].GetText(), "agent" + std::to_string(i));
            }
        }
    }
    const std::set<DWORD> expected = {lab.AgentIp(0), lab.AgentIp(1), lab.AgentIp(2)};
    EXPECT_EQ(senders[SNMPTAG_DISCOVER_935], expected);
    EXPECT_EQ(senders[SNMPTAG_DISCOVER_13409], expected);

    engine.Stop(1);
    EXPECT_EQ(engine.GetSessionCount(), 0u);
    g_hSnmpNotifyWnd = nullptr;
}

}  // namespace
