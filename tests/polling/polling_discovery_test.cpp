// Broadcast discovery through the real engines, in network namespaces the test makes: every agent that
// answers is added once to the current group with its family, and the view hears of new and known ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/smart_ups.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

using namespace std::chrono_literals;
using polltest::View;

TEST(PollingDiscovery, BroadcastAddsEachAgentToTheCurrentGroup) {
    std::string why;
    if (!testpeers::NetnsLab::Available(&why)) GTEST_SKIP() << why;

    testpeers::NetnsLab lab;
    ASSERT_TRUE(lab.Create(3)) << lab.LastError();
    // Agent 0 knows only the enterprise-935 OIDs, agent 1 only the enterprise-13409 ones, agent 2 both.
    const std::uint16_t port = 16161;
    const polltest::AgentKind* kinds[] = {&polltest::kSinglePhase, &polltest::kEnterprise13409,
                                          &polltest::kBothFamilies};
    testpeers::SnmpdAgent agents[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(agents[i].Start(polltest::AgentOverrides(*kinds[i]), "0.0.0.0", port, "vormed",
                                    lab.AgentNamespace(i)))
            << agents[i].LastError();

    CYumoSnmp snmp;
    CCAllNodeList nodes;
    _UPSConfigHeader header;
    CSmartUPS engine;
    CTreeNode* root = new CTreeNode;
    root->m_dwId = nodes.GetNextId();
    nodes.AddTail(root);
    CTreeNode* group = new CTreeNode;
    group->m_dwId = nodes.GetNextId();
    group->m_pInfo->m_BasicInfo.m_pParentNode = root;
    nodes.AddTail(group);
    root->AddChild(group);
    engine.m_pHeader = &header;
    engine.SetCurrentGroup(root, group);
    engine.SetNodeList(&nodes);
    View view(&engine, &FreeUpsEvent);

    // The polling thread lives in the sender namespace, so the polls of the devices it finds go to the
    // agents there and nowhere else.
    ASSERT_TRUE(lab.RunInSender([&] { engine.Start(view.Handle(), &snmp); }));
    CSnmpQuery query;
    query.m_wPort = port;
    int sent = 0;
    ASSERT_TRUE(lab.RunInSender([&] { sent = engine.Discover(&query); }));
    EXPECT_EQ(sent, 1020);
    EXPECT_TRUE(query.IsBroadcast());

    // Families as the discovery answers left them: the devices' own polls (the first some seconds
    // later) identify them again and may change the family.
    std::vector<CTreeNode*> found(3, nullptr);
    int families[3] = {-1, -1, -1};
    const bool done = view.WaitFor(
        [&] {
            for (int i = 0; i < 3; ++i) found[i] = engine.FindNodeByIP(lab.AgentIp(i));
            if (!found[0] || !found[1] || !found[2] || view.Notices().size() < 4) return false;
            for (int i = 0; i < 3; ++i) families[i] = found[i]->m_pInfo->m_nFamily;
            return true;
        },
        10s);
    view.WaitFor([] { return false; }, 500ms);
    engine.StopWindowThread();
    snmp.Stop(1);
    ASSERT_TRUE(done) << view.Notices().size() << " notices";

    EXPECT_EQ(group->m_children.size(), 3u);
    EXPECT_EQ(nodes.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(found[i], nullptr);
        _CSmartUPSINF* r = found[i]->m_pInfo;
        EXPECT_EQ(r->m_BasicInfo.m_pParentNode, group);
        EXPECT_EQ(r->m_Query.m_strAddress, lab.AgentAddress(i));
        EXPECT_EQ(r->m_Query.m_dwInterval, header.m_dwInterval);
        EXPECT_EQ(std::count(group->m_children.begin(), group->m_children.end(), found[i]), 1);
    }
    EXPECT_EQ(families[0], 0);
    EXPECT_EQ(found[0]->m_pInfo->m_BasicInfo.m_strSysName, "ups-single");
    EXPECT_EQ(families[1], 1);
    EXPECT_EQ(found[1]->m_pInfo->m_BasicInfo.m_strSysName, "env-13409");
    EXPECT_EQ(found[1]->m_pInfo->m_nEnvHumidity, 45);

    // Each agent is new once, with its family's code; the one that answered both lists is known to the
    // second answer, which carries the other family's data code and sets that family.
    EXPECT_EQ(view.Count(UPSN_NEW_935, found[0]->m_dwId), 1u);
    EXPECT_EQ(view.Count(UPSN_NEW_13409, found[1]->m_dwId), 1u);
    const size_t new935 = view.Count(UPSN_NEW_935, found[2]->m_dwId);
    const size_t new13409 = view.Count(UPSN_NEW_13409, found[2]->m_dwId);
    ASSERT_EQ(new935 + new13409, 1u);
    if (new935) {
        EXPECT_EQ(view.Count(UPSN_DATA_13409, found[2]->m_dwId), 1u);
        EXPECT_EQ(families[2], 1);
    } else {
        EXPECT_EQ(view.Count(UPSN_DATA_935, found[2]->m_dwId), 1u);
        EXPECT_EQ(families[2], 0);
    }
    EXPECT_EQ(found[2]->m_pInfo->m_BasicInfo.m_strSysName, "ups-both");
    engine.Clear();
    nodes.m_pDeviceList = nullptr;
}

}  // namespace
