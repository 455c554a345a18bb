// The polling engine on its own thread with the real SNMP engine, against snmpsim agents on loopback:
// identification to each agent's final state, records filled from the agents' values, the notices the
// view receives, traps turned into events, and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/request_lists.h"
#include "core/smart_ups.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "platform/text.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

using namespace std::chrono_literals;
using polltest::AgentRows;
using polltest::View;

// Runs the polling engine's thread and the SNMP engine against simulated agents and watches the
// outcome from two sides: the device records and the notices that reach the view. Devices are
// added before Start, the thread then fills their records, and WaitFor takes in the view's notices
// until a condition holds or the time is up. A condition that is always false turns WaitFor into a
// plain pause that still collects notices. Every test ends with the polling thread stopped before
// the SNMP engine it uses.
class PollingAgentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = new CTreeNode;
        m_root->m_dwId = m_nodes.GetNextId();
        m_nodes.AddTail(m_root);
        m_engine.m_pHeader = &m_header;
        m_engine.SetCurrentGroup(m_root, m_root);
        m_engine.SetNodeList(&m_nodes);
    }
    void TearDown() override {
        // The polling thread goes first, since it works with both m_snmp and the node list. A test
        // may have stopped it already, so this call has to bear being repeated.
        m_engine.StopWindowThread();
        m_snmp.Stop(1);
        m_engine.Clear();
        m_nodes.m_pDeviceList = nullptr;
    }

    _CSmartUPSINF* AddDevice(const std::string& address, std::uint16_t port) {
        BOOL bNew = FALSE;
        // Held over the add and the settings after it, so that a running polling thread could not
        // meet the device before its port is set.
        CSingleLock lock(*m_engine.GetLock());
        CTreeNode* n = m_engine.AddDevice(text::InetAddr(address.c_str()), &bNew, 0);
        n->m_pInfo->m_Query.m_wPort = port;
        n->m_pInfo->m_Query.m_nPhase = 0;
        return n->m_pInfo;
    }

    // Members are destroyed in reverse order, so the view goes before the engine it points to, and
    // the engine before the header, node list and SNMP engine it was given. Keep this order when
    // adding members.
    CYumoSnmp m_snmp;
    CCAllNodeList m_nodes;
    _UPSConfigHeader m_header;
    CSmartUPS m_engine;
    CTreeNode* m_root = nullptr;
    View m_view{&m_engine, &FreeUpsEvent};
};

TEST_F(PollingAgentsTest, EachAgentIsIdentifiedAndItsRecordFilled) {
    using namespace polltest;
    // All four agents share one port, so the address alone tells them apart. The position links
    // address, agent rows and r[i] throughout the test.
    const std::vector<std::string> addresses = {"127.0.61.1", "127.0.61.2", "127.0.61.3", "127.0.61.4"};
    testpeers::SnmpsimAgents agents;
    ASSERT_TRUE(agents.Start(addresses, {AgentRows(kSinglePhase), AgentRows(kReducedModel),
                                         AgentRows(kThreePhase), AgentRows(kEnterprise13409)}))
        << agents.LastError();

    std::vector<_CSmartUPSINF*> r;
    for (const std::string& a : addresses) r.push_back(AddDevice(a, agents.Port()));
    m_engine.Start(m_view.Handle(), &m_snmp);
    ASSERT_NE(m_engine.GetWindow(), nullptr);

    // Each has had the status poll its final state chooses.
    const bool done = m_view.WaitFor(
        [&] {
            // The state alone would be too early a sign: it becomes UIS_TYPE_ASKED when the phase
            // count is asked for, before any answer. Each device is therefore also judged by a
            // value that an agent's answer has to bring.
            return r[0]->m_Status.GetState() == UIS_TYPE_ASKED &&
                   r[0]->m_BasicInfo.m_strModel == "Ion 1000" && r[1]->m_Status.Oid2_1_2() == 212 &&
                   r[2]->m_Status.GetInt(TP_OUTPUT_VOLTAGE1) == 2301 && r[3]->m_fOid13409_1_1_8 != 0 &&
                   m_view.Count(UPSN_DATA_13409, r[3]->m_BasicInfo.m_dwNodeId) >= 2;
        },
        30s);
    // The polling thread is still running, so the lock keeps the records still while they are
    // checked. It is released at the end of the body, before TearDown stops the thread.
    CSingleLock lock(*m_engine.GetLock());
    ASSERT_TRUE(done) << "states " << r[0]->m_Status.GetState() << r[1]->m_Status.GetState()
                      << r[2]->m_Status.GetState() << r[3]->m_Status.GetState();

    // Single-phase enterprise-935 UPS.
    EXPECT_EQ(r[0]->m_nFamily, 0);
    EXPECT_EQ(r[0]->m_Status.m_nAgentUpTime, 123);
    EXPECT_EQ(r[0]->m_BasicInfo.m_strSysName, "ups-single");
    EXPECT_EQ(r[0]->m_BasicInfo.m_strManufacturer, "Quillfen");
    EXPECT_TRUE(r[0]->m_BasicInfo.m_bModelFlag);
    EXPECT_FALSE(r[0]->m_BasicInfo.m_bThreePhase);
    EXPECT_FLOAT_EQ(r[0]->m_Status.OutputVoltage(), 220.5f);
    EXPECT_FLOAT_EQ(r[0]->m_Status.OutputLoad(), 37.0f);
    EXPECT_EQ(r[0]->m_Rating.m_nConfigInputFreq, 50);

    // A model that does not begin with "I": its flag drops and the reduced list follows.
    EXPECT_EQ(r[1]->m_Status.GetState(), UIS_TYPE_ASKED);
    // With the flag down ChooseRequests picks the reduced status list, and it would do so even for
    // a three-phase device.
    EXPECT_FALSE(r[1]->m_BasicInfo.m_bModelFlag);
    EXPECT_EQ(r[1]->m_BasicInfo.m_strModel, "Smart 2000");
    EXPECT_EQ(r[1]->m_BasicInfo.m_strSysName, "ups-reduced");

    // Three-phase UPS.
    EXPECT_EQ(r[2]->m_Status.GetState(), UIS_THREE_PHASE);
    EXPECT_TRUE(r[2]->m_BasicInfo.m_bThreePhase);
    EXPECT_EQ(r[2]->m_Status.GetInt(TP_OUTPUT_STATUS), 2);
    EXPECT_EQ(r[2]->m_Status.GetInt(TP_OUTPUT_LOAD3), 43);
    EXPECT_EQ(r[2]->m_BasicInfo.m_strModel, "Itri 30k");
    EXPECT_EQ(r[2]->m_BasicInfo.m_strSysName, "ups-three");

    // Enterprise-13409 agent: each poll stores its status list twice.
    EXPECT_EQ(r[3]->m_Status.GetState(), UIS_ENT13409);
    // The family is the lasting mark of this kind of agent: the state moves on to UIS_TYPE_ASKED
    // when the poll count reaches 10, while the family stays 1.
    EXPECT_EQ(r[3]->m_nFamily, 1);
    EXPECT_FLOAT_EQ(r[3]->m_fOid13409_1_2_2, 25.34f);
    EXPECT_FLOAT_EQ(r[3]->m_fOid13409_1_1_8, 12.5f);
    EXPECT_EQ(r[3]->m_nEnvHumidity, 45);
    EXPECT_EQ(r[3]->m_BasicInfo.m_strSysName, "env-13409");

    // Every notice names its own device by node id, with its family's code.
    for (const View::Notice& n : m_view.Notices()) {
        // The node id in lParam decides which code is expected. An id that belongs to none of the
        // four devices would pass as a 935 notice here, so the search below rules it out.
        const bool b13409 = n.lParam == static_cast<LPARAM>(r[3]->m_BasicInfo.m_dwNodeId);
        EXPECT_EQ(n.code, b13409 ? UPSN_DATA_13409 : UPSN_DATA_935);
        EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const _CSmartUPSINF* x) {
            return n.lParam == static_cast<LPARAM>(x->m_BasicInfo.m_dwNodeId);
        }));
    }
    // The fourth device is left out because the wait above already required two notices from it.
    for (int i = 0; i < 3; ++i) EXPECT_GE(m_view.Count(UPSN_DATA_935, r[i]->m_BasicInfo.m_dwNodeId), 1) << i;
}

TEST_F(PollingAgentsTest, StopEndsPollingAndNoticesAndASecondStopDoesNothing) {
    using namespace polltest;
    testpeers::SnmpsimAgents agents;
    ASSERT_TRUE(agents.Start({"127.0.61.5"}, {AgentRows(kEnterprise13409)})) << agents.LastError();
    _CSmartUPSINF* r = AddDevice("127.0.61.5", agents.Port());
    m_engine.Start(m_view.Handle(), &m_snmp);
    // Waits for a first notice, so that the silence after the stop shows polling has ended and not
    // that it never began.
    ASSERT_TRUE(
        m_view.WaitFor([&] { return m_view.Count(UPSN_DATA_13409, r->m_BasicInfo.m_dwNodeId) >= 1; }, 20s));

    m_engine.StopWindowThread();
    EXPECT_FALSE(IsWindow(m_engine.GetWindow()));
    // Notices posted before the stop may still wait in the view's queue: take them first.
    m_view.WaitFor([] { return false; }, 50ms);
    int polls;
    {
        CSingleLock lock(*m_engine.GetLock());
        polls = r->m_nPollCount;
    }
    // Taken after the queue has been emptied, so that any increase from here on is a notice sent
    // after the stop.
    const size_t notices = m_view.Notices().size();
    // The view keeps taking messages during this pause, so a late notice would be counted.
    m_view.WaitFor([] { return false; }, 2500ms);
    EXPECT_EQ(m_view.Notices().size(), notices);
    EXPECT_EQ(r->m_nPollCount, polls);
    // The thread and its window are already gone here, and the call must simply return.
    m_engine.StopWindowThread();
}

TEST_F(PollingAgentsTest, TrapWithTextBecomesOneEvent) {
    CSnmpQuery listener;
    listener.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    m_engine.Start(m_view.Handle(), &m_snmp);
    // The session has to be open before the first trap goes out, because a UDP datagram sent to a
    // port nobody listens on is lost.
    ASSERT_TRUE(m_snmp.OpenTrapSession(&listener, FALSE));
    const auto port = static_cast<std::uint16_t>(listener.m_dwTrapPort);

    // Carries only an integer and goes first, so an event wrongly made from it would probably be
    // seen by the time the second trap's event arrives.
    ASSERT_TRUE(testpeers::SendTrapV1("127.0.0.1", port, "vormed", ".1.3.6.1.4.1.935", 6, 2,
                                      {{".1.3.6.1.4.1.935.2.1.0", 'i', "5"}}));
    // Has two text values, of which the first becomes the event's text and the second is not
    // reported as another event.
    ASSERT_TRUE(testpeers::SendTrapV1("127.0.0.1", port, "vormed", ".1.3.6.1.4.1.935", 6, 1,
                                      {{".1.3.6.1.4.1.935.2.1.0", 'i', "5"},
                                       {".1.3.6.1.4.1.935.2.2.0", 's', "UPS on battery power"},
                                       {".1.3.6.1.4.1.935.2.3.0", 's', "second text"}}));
    ASSERT_TRUE(m_view.WaitFor([&] { return m_view.Count(UPSN_EVENT) >= 1; }, 10s));
    // Gives a surplus event time to arrive before the exact count is checked.
    m_view.WaitFor([] { return false; }, 300ms);
    ASSERT_EQ(m_view.Count(UPSN_EVENT), 1u) << "the trap without text gives no event";
    // No device was added, so no data notices mix in and the last notice is the event.
    const View::Notice& n = m_view.Notices().back();
    EXPECT_EQ(n.eventText, "UPS on battery power");
    EXPECT_EQ(n.eventIp, text::InetAddr("127.0.0.1"));
}

}  // namespace
