// The device list view with the real engines against snmpsim agents on loopback: rows that fill with the
// agents' values, a stopped agent marked lost after interval x k / 1000 s with the counts of every group
// above it and the status text, its restart marking it connected again, trap events setting and
// clearing the self-test flag, and a shut-down while replies arrive and row-refresh workers run.
#include <gtest/gtest.h>

#include "app/lanterwick_view.h"
#include "core/device_record.h"
#include "list_view_fixture.h"
#include "platform/tick.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;
using namespace std::chrono_literals;

constexpr DWORD kIntervalMs = 2000;
const char* const kSysNameOid = "1.3.6.1.2.1.1.5.0";
const char* const kEventOid = ".1.3.6.1.4.1.935.1.1.1.2.2.1.0";

// A single-phase UPS agent with its own system name.
std::vector<testpeers::SnmprecRow> Ups(const std::string& sysName) {
    std::vector<testpeers::SnmprecRow> rows = polltest::AgentRows(polltest::kSinglePhase);
    for (auto& r : rows)
        if (r.oid == kSysNameOid) r.value = sysName;
    return rows;
}

class ListViewAgentsTest : public ListViewFixture {
protected:
    // One snmpsim process per agent, so that one can be stopped alone.
    bool StartAgent(testpeers::SnmpsimAgents& agent, const std::string& address, const std::string& sysName,
                    std::uint16_t port = 0) {
        if (!agent.Start({address}, {Ups(sysName)}, "vormed", port)) {
            ADD_FAILURE() << agent.LastError();
            return false;
        }
        return true;
    }
    _CSmartUPSINF* R(DWORD id) { return Node(id)->m_pInfo; }
};

TEST_F(ListViewAgentsTest, RowsFillAndAStoppedAgentIsLostThenRestored) {
    testpeers::SnmpsimAgents a, b, c;
    ASSERT_TRUE(StartAgent(a, "127.0.0.1", "ups-a"));
    ASSERT_TRUE(StartAgent(b, "127.0.66.2", "ups-b"));
    ASSERT_TRUE(StartAgent(c, "127.0.66.3", "ups-c"));

    // root: g1, a; g1: g2, b; g2: c.
    TreeBuilder t;
    CTreeNode* g1 = t.Group("G1", t.Root());
    const DWORD ida = t.Device(t.Root(), "127.0.0.1", a.Port(), kIntervalMs)->m_dwId;
    CTreeNode* g2 = t.Group("G2", g1);
    const DWORD idb = t.Device(g1, "127.0.66.2", b.Port(), kIntervalMs)->m_dwId;
    const DWORD idc = t.Device(g2, "127.0.66.3", c.Port(), kIntervalMs)->m_dwId;
    const DWORD idg1 = g1->m_dwId, idg2 = g2->m_dwId;
    const std::uint16_t portC = c.Port();
    Start(t);
    auto counts = [&] {
        return std::vector<int>{Node(0)->m_nLostCount, Node(idg1)->m_nLostCount, Node(idg2)->m_nLostCount};
    };
    ASSERT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(counts(), (std::vector<int>{3, 2, 1}));

    // The rows fill with the agents' values.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return R(ida)->m_Status.IsConnected() && R(idb)->m_Status.IsConnected() &&
                   R(idc)->m_Status.IsConnected() && m_list->GetItemText(Row(Node(ida)), 1) == "ups-a";
        },
        40s));
    const int rowA = Row(Node(ida));
    EXPECT_EQ(m_list->GetItemText(rowA, 0), "127.0.0.1");
    EXPECT_EQ(m_list->GetItemText(rowA, 4), "Ready");
    EXPECT_EQ(m_list->GetItemImage(Row(Node(idg1))), CLanterwickView::IMG_GROUP);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(
        WaitUntil([&] { return Pane(2) == "  3 UPS in the list. 0 UPS  lost communication.    "; }, 5s));

    // Agent c stops: lost once more than 2000 ms x 4 / 1000 = 8 s passed since its last reply.
    c.Stop();
    std::int64_t lastReply = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (R(idc)->m_Status.IsConnected()) lastReply = R(idc)->m_Query.m_tLastReply;
            return !R(idc)->m_Status.IsConnected();
        },
        30s));
    const std::int64_t silent = GetCurrentTime64() - lastReply;
    EXPECT_GE(silent, 9);
    EXPECT_LE(silent, 12);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(m_list->GetItemImage(Row(Node(idg1))), CLanterwickView::IMG_GROUP_LOST);
    EXPECT_TRUE(R(ida)->m_Status.IsConnected());
    EXPECT_TRUE(
        WaitUntil([&] { return Pane(2) == "  3 UPS in the list. 1 UPS  lost communication.    "; }, 5s));

    // Started again on its address and port: connected, every count back to 0.
    ASSERT_TRUE(StartAgent(c, "127.0.66.3", "ups-c", portC));
    ASSERT_TRUE(WaitUntil([&] { return R(idc)->m_Status.IsConnected(); }, 40s));
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_list->GetItemImage(Row(Node(idg1))), CLanterwickView::IMG_GROUP);
    EXPECT_TRUE(
        WaitUntil([&] { return Pane(2) == "  3 UPS in the list. 0 UPS  lost communication.    "; }, 5s));
}

TEST_F(ListViewAgentsTest, TrapEventsSetAndClearTheSelfTestFlag) {
    // The traps come from 127.0.0.1, the address of this device; nobody needs to answer its polls.
    TreeBuilder t;
    const DWORD id = t.Device(t.Root(), "127.0.0.1", 9, kIntervalMs)->m_dwId;
    Start(t);
    ASSERT_TRUE(m_doc->GetSnmp()->IsTrapOpen());
    const auto port = static_cast<std::uint16_t>(m_header.m_dwTrapPort);
    auto trap = [&](const std::string& text) {
        return testpeers::SendTrapV1("127.0.0.1", port, "public", ".1.3.6.1.4.1.935", 6, 5,
                                     {{kEventOid, 's', text}});
    };
    auto flag = [&] { return R(id)->m_Status.SelfTestFailed(); };

    ASSERT_TRUE(trap("Internal diagnostic self-test failed."));
    EXPECT_TRUE(WaitUntil([&] { return flag() == TRUE; }, 10s));
    // Other texts, and the failed text in other letters, change nothing.
    ASSERT_TRUE(trap("UPS Test"));
    ASSERT_TRUE(trap("ups passed internal self-test."));
    Pump(500);
    EXPECT_EQ(flag(), TRUE);
    ASSERT_TRUE(trap("UPS passed internal self-test."));
    EXPECT_TRUE(WaitUntil([&] { return flag() == FALSE; }, 10s));
}

TEST_F(ListViewAgentsTest, ShutDownWhileRepliesArriveAndRowWorkersRun) {
    constexpr int kAgents = 24;
    std::vector<std::string> addresses;
    for (int i = 1; i <= kAgents; ++i) addresses.push_back("127.0.67." + std::to_string(i));
    testpeers::SnmpsimAgents agents;
    ASSERT_TRUE(agents.Start(addresses, {Ups("ups-many")})) << agents.LastError();
    TreeBuilder t;
    std::vector<DWORD> ids;
    for (const std::string& a : addresses) ids.push_back(t.Device(t.Root(), a, agents.Port(), 1000)->m_dwId);
    Start(t);
    ASSERT_TRUE(WaitUntil(
        [&] {
            int n = 0;
            for (DWORD id : ids) n += R(id)->m_Status.IsConnected() ? 1 : 0;
            return n >= kAgents / 2;
        },
        40s));

    // Keep starting row-refresh workers while replies keep coming, then close at once.
    for (int round = 0; round < 20; ++round) {
        if (round > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        {
            CSingleLock lock(*Engine()->GetLock());
            for (DWORD id : ids) {
                _CSmartUPSINF* r = R(id);
                if (!r->m_Status.IsConnected()) continue;
                r->m_Status.SetBatteryOk(TRUE);
                r->m_Status.SetOutputOk(FALSE);
                m_view->RefreshRowIcon(r, -1);
            }
        }
    }
    EXPECT_GT(m_view->RefreshThreads().Count(), 0u);
    Close();
}

}  // namespace
