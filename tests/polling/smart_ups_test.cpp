// The polling engine without its thread: the timer pass under a stepped clock (called directly, as the
// loop calls it), the device list, additions, identification, and the dispatch of replies and traps
// through the window procedure to a view target of the test's own thread.
#include "core/smart_ups.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/request_lists.h"
#include "core/snmp_library.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "platform/text.h"
#include "platform/tick.h"

namespace {

DWORD Ip(const char* s) { return text::InetAddr(s); }

struct Notice {
    WPARAM code;
    LPARAM lParam;
    CString eventText;
    DWORD eventIp = 0;
};

class SmartUpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSnmpLibrary("Ravelund");
        InitGlobalBindings();
        SetTickSource(&m_clock);
        m_root = new CTreeNode;
        m_root->m_dwId = m_nodes.GetNextId();
        m_root->m_strName = "Root";
        m_nodes.AddTail(m_root);
        m_group = AddGroup(m_root, "Hall");
        m_engine.m_pHeader = &m_header;
        m_engine.SetCurrentGroup(m_root, m_group);
        m_engine.SetNodeList(&m_nodes);
        m_view = CreateMessageTarget([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg != WM_UPS_NOTIFY) return 0;
            Notice n{w, l, "", 0};
            if (w == UPSN_EVENT) {
                auto* o = reinterpret_cast<CAOIDStruct*>(l);
                n.eventText = o->GetText();
                n.eventIp = o->m_dwIP;
                FreeUpsEvent(l);
            }
            m_notices.push_back(n);
            return 0;
        });
        m_engine.m_hViewWnd = m_view;
    }
    void TearDown() override {
        m_engine.Clear();
        m_nodes.m_pDeviceList = nullptr;  // the engine goes first
        DestroyWindow(m_view);
        SetTickSource(nullptr);
    }

    CTreeNode* AddGroup(CTreeNode* parent, const char* name) {
        auto* g = new CTreeNode;
        g->m_dwId = m_nodes.GetNextId();
        g->m_strName = name;
        g->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        m_nodes.AddTail(g);
        parent->AddChild(g);
        return g;
    }
    // A device node as the tree file gives it: in the tree, not yet in the engine's list.
    CTreeNode* AddStoredDevice(CTreeNode* parent, const char* ip) {
        auto* d = new CTreeNode;
        d->m_dwId = m_nodes.GetNextId();
        d->m_pInfo->m_BasicInfo.m_dwNodeId = d->m_dwId;
        d->UpdateIcon(TRUE);
        d->m_pInfo->m_Query.m_dwIP = Ip(ip);
        d->m_pInfo->m_Query.m_strAddress = ip;
        d->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        m_nodes.AddTail(d);
        parent->AddChild(d);
        return d;
    }

    // n timer ticks, 1000 ms apart; the ticks (1-based) on which r was polled.
    std::vector<int> Ticks(_CSmartUPSINF* r, int n, const std::function<void(int)>& onTick = nullptr) {
        std::vector<int> polled;
        for (int t = 1; t <= n; ++t) {
            if (onTick) onTick(t);
            m_clock.Advance(1000);
            const int before = r->m_nPollCount;
            CSmartUPS::TimerProc(nullptr, WM_TIMER, 1, 0);
            if (r->m_nPollCount != before) {
                polled.push_back(t);
                EXPECT_EQ(r->m_Query.m_dwLastPoll, m_clock.Ticks());
            }
        }
        return polled;
    }

    // A reply as the SNMP engine hands it over: the tag's list with the sender and tag on every binding.
    static void MakeReply(int tag, DWORD ip, COIDMib& reply) {
        BuildRequestList(tag, reply);
        for (CAOIDStruct* o : reply) {
            o->m_dwIP = ip;
            o->m_nTag = tag;
        }
    }
    static void SetInt(CAOIDStruct* o, int n) {
        o->m_byType = 0x02;
        std::memset(o->m_value, 0, sizeof o->m_value);
        std::memcpy(o->m_value, &n, sizeof n);
    }
    static void SetText(CAOIDStruct* o, const char* s) {
        o->m_byType = 0x04;
        std::memset(o->m_value, 0, sizeof o->m_value);
        std::memcpy(o->m_value, s, std::strlen(s));
    }
    static void SetOid(CAOIDStruct* o, const std::vector<DWORD>& subids) {
        o->m_byType = 0x06;
        std::memset(o->m_value, 0, sizeof o->m_value);
        std::memcpy(o->m_value, subids.data(), subids.size() * sizeof(DWORD));
        o->m_nValueOidLen = static_cast<int>(subids.size());
    }

    LRESULT Deliver(WPARAM code, COIDMib& list) {
        return CSmartUPS::WndProc(nullptr, WM_SNMP_RESULT, code, reinterpret_cast<LPARAM>(&list));
    }
    // Runs what the engine posted to the view.
    void Pump() {
        MSG msg;
        while (PeekMessage(&msg)) DispatchMessage(&msg);
    }

    CSteppedClock m_clock{500000};
    CCAllNodeList m_nodes;
    _UPSConfigHeader m_header;
    CSmartUPS m_engine;
    CTreeNode* m_root = nullptr;
    CTreeNode* m_group = nullptr;
    HWND m_view = nullptr;
    std::vector<Notice> m_notices;
};

TEST_F(SmartUpsTest, StartDelayCountsDownBeforeTheFirstPoll) {
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.2")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    r->m_Query.m_nPhase = 5;
    std::vector<int> quick;
    const auto polled = Ticks(r, 6, [&](int) { quick.push_back(r->m_Query.m_nQuickTicks); });
    EXPECT_EQ(polled, std::vector<int>{6});
    EXPECT_EQ(quick, (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r->m_Query.m_nQuickTicks, 1);
    EXPECT_EQ(r->m_Query.m_nPhase, 0);
}

TEST_F(SmartUpsTest, SilentDeviceIsAskedOnQuickTicksThenOncePerInterval) {
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.2")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    EXPECT_EQ(Ticks(r, 400), (std::vector<int>{1, 3, 5, 7, 9, 190, 371}));
    EXPECT_EQ(r->m_Query.m_nQuickTicks, 10);
}

TEST_F(SmartUpsTest, ConnectedDeviceIsNeverQuickPolledUntilLost) {
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.2")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    r->m_Status.SetConnected(TRUE);
    EXPECT_EQ(Ticks(r, 200), (std::vector<int>{1, 182}));
    EXPECT_EQ(r->m_Query.m_nQuickTicks, 0);

    // The watchdog marks it lost: ten quick ticks again.
    r->m_Status.SetConnected(FALSE);
    r->m_Query.m_nQuickTicks = 0;
    EXPECT_EQ(Ticks(r, 200), (std::vector<int>{1, 3, 5, 7, 9, 190}));
}

TEST_F(SmartUpsTest, ScheduleSurvivesTheTickCounterWrap) {
    m_clock.SetTicks(0xFFFFFFFFu - 2500);
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.2")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    r->m_Query.m_dwLastPoll = m_clock.Ticks();
    EXPECT_EQ(Ticks(r, 6), (std::vector<int>{2, 4, 6}));
}

TEST_F(SmartUpsTest, EveryDeviceOfTheListIsWalkedInOneTick) {
    std::vector<_CSmartUPSINF*> rs;
    for (const char* ip : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        rs.push_back(AddStoredDevice(m_group, ip)->m_pInfo);
    m_engine.SetNodeList(&m_nodes);
    for (_CSmartUPSINF* r : rs) r->m_Status.SetConnected(TRUE);
    rs[1]->m_Query.m_nPhase = 1;
    rs[2]->m_Query.m_nPhase = 2;
    for (int t = 1; t <= 3; ++t) {
        m_clock.Advance(1000);
        CSmartUPS::TimerProc(nullptr, WM_TIMER, 1, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rs[i]->m_nPollCount, t > i ? 1 : 0) << "tick " << t << " device " << i;
    }
}

TEST_F(SmartUpsTest, DeviceListHoldsEveryDeviceOfTheWholeTree) {
    CTreeNode* sub = AddGroup(m_group, "Sub");
    CTreeNode* a = AddStoredDevice(m_root, "10.0.0.1");
    CTreeNode* b = AddStoredDevice(sub, "10.0.0.2");
    m_engine.SetCurrentGroup(m_root, sub);
    m_engine.SetNodeList(&m_nodes);
    EXPECT_EQ(m_engine.GetDeviceList()->m_devices, (std::list<_CSmartUPSINF*>{a->m_pInfo, b->m_pInfo}));
    EXPECT_EQ(m_nodes.m_pDeviceList, m_engine.GetDeviceList());
    EXPECT_EQ(m_engine.FindByIP(Ip("10.0.0.2")), b->m_pInfo);
    EXPECT_EQ(m_engine.FindNodeByIP(Ip("10.0.0.1")), a);
    EXPECT_EQ(m_engine.FindByIP(Ip("10.0.0.3")), nullptr);
    EXPECT_EQ(m_engine.FindNodeByIP(0), nullptr) << "groups carry address 0 but are not devices";

    m_engine.RemoveDevice(Ip("10.0.0.2"));
    EXPECT_EQ(m_engine.FindByIP(Ip("10.0.0.2")), nullptr);
    EXPECT_EQ(m_engine.FindNodeByIP(Ip("10.0.0.2")), nullptr);
    EXPECT_TRUE(sub->m_children.empty());
    EXPECT_TRUE(sub->m_childIds.empty());
    EXPECT_EQ(m_engine.GetDeviceList()->m_devices.size(), 1u);

    m_engine.Clear();
    EXPECT_TRUE(m_engine.GetDeviceList()->m_devices.empty());
    EXPECT_EQ(m_nodes.size(), 4u) << "clearing the list frees no node";
}

TEST_F(SmartUpsTest, AddDeviceMakesANodeInTheCurrentGroupOnce) {
    m_header.m_dwInterval = 7000;
    BOOL bNew = FALSE;
    const unsigned before = CSnmpQuery::GetInstanceCount();
    CTreeNode* n = m_engine.AddDevice(Ip("192.0.2.7"), &bNew, 1);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(bNew);
    _CSmartUPSINF* r = n->m_pInfo;
    EXPECT_TRUE(n->IsDevice());
    EXPECT_EQ(r->m_nFamily, 1);
    EXPECT_EQ(r->m_Query.m_strAddress, "192.0.2.7");
    EXPECT_EQ(r->m_EmailSender.m_dwIP, Ip("192.0.2.7"));
    EXPECT_EQ(r->m_SmsSender.m_dwIP, Ip("192.0.2.7"));
    EXPECT_EQ(r->m_Query.m_strCommunity, "vormed");
    EXPECT_EQ(r->m_Query.m_wPort, 161);
    EXPECT_EQ(r->m_Query.m_dwInterval, 7000u);
    EXPECT_EQ(r->m_Query.m_nPhase, static_cast<int>((before + 1) % 7));
    EXPECT_EQ(r->m_BasicInfo.m_dwNodeId, n->m_dwId);
    EXPECT_EQ(n->m_dwId, 2u);
    EXPECT_EQ(r->m_BasicInfo.m_pParentNode, m_group);
    EXPECT_EQ(m_group->m_children.back(), n);
    EXPECT_EQ(m_group->m_childIds.back(), n->m_dwId);
    EXPECT_EQ(m_engine.FindByIP(Ip("192.0.2.7")), r);
    EXPECT_EQ(r->m_Status.GetState(), UIS_UNIDENTIFIED);
    EXPECT_FALSE(r->m_Status.IsConnected());

    // Known anywhere in the tree, whatever the family: nothing changes.
    m_engine.SetCurrentGroup(m_root, m_root);
    EXPECT_EQ(m_engine.AddDevice(Ip("192.0.2.7"), &bNew, 0), n);
    EXPECT_FALSE(bNew);
    EXPECT_EQ(m_nodes.size(), 3u);
    EXPECT_EQ(m_root->m_children.size(), 1u);

    // An interval under one second gives no start delay.
    m_header.m_dwInterval = 500;
    EXPECT_EQ(m_engine.AddDevice(Ip("192.0.2.8"), &bNew, 0)->m_pInfo->m_Query.m_nPhase, 0);
}

// Discovery on the polling thread and "Add Device" on the GUI thread may ask for one address at the same
// time: the search and the addition are one step under the list lock, so each address gets one node.
TEST_F(SmartUpsTest, AddDeviceFromManyThreadsAddsEachAddressOnce) {
    constexpr int kThreads = 6;
    std::vector<DWORD> ips;
    for (int i = 0; i < 300; ++i)
        ips.push_back(Ip(("127.1." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1)).c_str()));
    std::atomic<bool> go{false};
    std::atomic<int> nNew{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (size_t i = 0; i < ips.size(); ++i) {
                BOOL bNew = FALSE;
                // Half the threads walk the addresses backwards, so they meet in the middle.
                const DWORD ip = t % 2 ? ips[ips.size() - 1 - i] : ips[i];
                if (m_engine.AddDevice(ip, &bNew, t % 2) && bNew) ++nNew;
            }
        });
    go = true;
    for (std::thread& t : threads) t.join();

    EXPECT_EQ(nNew.load(), static_cast<int>(ips.size()));
    EXPECT_EQ(m_nodes.size(), ips.size() + 2);
    EXPECT_EQ(m_engine.GetDeviceList()->m_devices.size(), ips.size());
    EXPECT_EQ(m_group->m_children.size(), ips.size());
    std::set<DWORD> ids, addresses;
    for (CTreeNode* n : m_group->m_children) {
        ids.insert(n->m_dwId);
        addresses.insert(n->m_pInfo->m_Query.m_dwIP);
        EXPECT_EQ(n->m_pInfo->m_BasicInfo.m_dwNodeId, n->m_dwId);
    }
    EXPECT_EQ(ids.size(), ips.size());
    EXPECT_EQ(addresses.size(), ips.size());
}

// The timer pass walks and polls under the list lock, so a device that the GUI thread deletes meanwhile
// (holding the message lock, as its commands do) is never polled once freed: under the address or thread
// sanitizer a poll of a freed or half-made record fails the run.
TEST_F(SmartUpsTest, TimerPassAndDeviceDeletionDoNotMeet) {
    m_header.m_dwInterval = 500;  // no start delay, a poll on every tick
    BOOL bNew = FALSE;
    _CSmartUPSINF* stays = m_engine.AddDevice(Ip("127.2.0.1"), &bNew, 0)->m_pInfo;
    std::atomic<bool> stop{false};
    std::thread timer([&] {
        while (!stop) {
            m_clock.Advance(1000);
            CSmartUPS::TimerProc(nullptr, WM_TIMER, 1, 0);
        }
    });
    for (int round = 0; round < 60; ++round) {
        std::vector<DWORD> ips;
        for (int i = 0; i < 4; ++i)
            ips.push_back(Ip(("127.2.1." + std::to_string(round * 4 + i + 1)).c_str()));
        for (DWORD ip : ips) {
            CSingleLock lock(*m_engine.GetLock());
            m_engine.AddDevice(ip, &bNew, round % 2);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (DWORD ip : ips) {
            CSingleLock lock(*m_engine.GetLock());
            m_engine.RemoveDevice(ip);
        }
    }
    stop = true;
    timer.join();
    EXPECT_EQ(m_engine.GetDeviceList()->m_devices, std::list<_CSmartUPSINF*>{stays});
    EXPECT_EQ(m_group->m_children.size(), 1u);
    EXPECT_EQ(m_nodes.size(), 3u);
    EXPECT_GT(stays->m_nPollCount, 0);
}

// The request id of an SNMPv1 message, which carries the tag of the list: SEQUENCE { version,
// community, PDU { request-id, ... } }; -1 when the bytes are not such a message.
long RequestId(const std::uint8_t* p, size_t n) {
    size_t i = 0;
    auto header = [&](std::uint8_t tag, size_t* len) {
        if (i + 2 > n || p[i++] != tag) return false;
        const std::uint8_t b = p[i++];
        *len = b;
        if (b >= 0x80) {
            *len = 0;
            for (int k = b & 0x7F; k > 0 && i < n; --k) *len = *len << 8 | p[i++];
        }
        return *len <= n - i;
    };
    size_t len = 0;
    if (!header(0x30, &len) || !header(0x02, &len)) return -1;
    i += len;
    if (!header(0x04, &len)) return -1;
    i += len;
    if (!header(0xA0, &len) || !header(0x02, &len) || len == 0 || len > 4) return -1;
    long id = (p[i] & 0x80) ? -1 : 0;
    for (size_t k = 0; k < len; ++k) id = id << 8 | p[i + k];
    return id;
}

// What the polls hand to the real SNMP engine, read off the wire: a UDP socket on loopback stands in for
// the agent and reads the tag of every GET in the order they were sent.
TEST_F(SmartUpsTest, PollsSendTheChosenListsInOrder) {
    const int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t addrLen = sizeof addr;
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &addrLen), 0);
    const timeval wait{2, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

    CYumoSnmp snmp;
    ASSERT_TRUE(snmp.Start());
    m_engine.m_pSnmp = &snmp;
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.1")->m_pInfo;
    r->m_Query.m_wPort = ntohs(addr.sin_port);
    m_engine.SetNodeList(&m_nodes);
    // The tags of the next n datagrams.
    auto received = [&](size_t n) {
        std::vector<long> tags;
        std::uint8_t buf[2048];
        while (tags.size() < n) {
            const ssize_t got = recv(sock, buf, sizeof buf, 0);
            if (got <= 0) break;
            tags.push_back(RequestId(buf, static_cast<size_t>(got)));
        }
        return tags;
    };
    // Ticks until the timer pass has polled r n times (each poll stamps its tick).
    auto tickUntilPolled = [&](int nPolls) {
        for (int t = 0, limit = 200 * nPolls; t < limit && nPolls > 0; ++t) {
            m_clock.Advance(1000);
            CSmartUPS::TimerProc(nullptr, WM_TIMER, 1, 0);
            if (r->m_Query.m_dwLastPoll == m_clock.Ticks()) --nPolls;
        }
        ASSERT_EQ(nPolls, 0);
    };

    // Not identified: sysObjectID.0.
    tickUntilPolled(1);
    EXPECT_EQ(received(1), std::vector<long>{SNMPTAG_IDENTIFY});

    // An identified single-phase UPS over ten polls: nine status lists, then the phase count.
    r->m_Status.SetState(UIS_TYPE_ASKED);
    r->m_Status.SetConnected(TRUE);
    r->m_nPollCount = 0;
    tickUntilPolled(10);
    std::vector<long> want(9, SNMPTAG_STATUS);
    want.push_back(SNMPTAG_PHASES);
    EXPECT_EQ(received(10), want);

    // An enterprise-13409 agent: its status list twice, then its second list.
    r->m_nFamily = 1;
    r->m_Status.SetState(UIS_ENT13409);
    tickUntilPolled(1);
    EXPECT_EQ(received(3),
              (std::vector<long>{SNMPTAG_STATUS_13409, SNMPTAG_STATUS_13409, SNMPTAG_READINGS_13409}));
    EXPECT_EQ(m_engine.GetRequestCount(), 14u);

    m_engine.m_pSnmp = nullptr;
    snmp.Stop(1);
    close(sock);
}

TEST_F(SmartUpsTest, IdentificationMovesTheState) {
    const DWORD ip = Ip("127.0.0.9");
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.9")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    struct Case {
        const char* name;
        std::vector<DWORD> sysObjectId;
        int family0;
        int state;
        int family;
    } cases[] = {
        {"enterprise 935", {1, 3, 6, 1, 4, 1, 935, 10}, 1, UIS_ENT935, 0},
        {"enterprise 13409", {1, 3, 6, 1, 4, 1, 13409, 1, 2}, 0, UIS_ENT13409, 1},
        {"exactly the prefix", {1, 3, 6, 1, 4, 1, 935}, 1, UIS_ENT935, 0},
        {"another enterprise", {1, 3, 6, 1, 4, 1, 9, 1}, 1, UIS_UNIDENTIFIED, 1},
        {"too short", {1, 3, 6, 1, 4}, 0, UIS_UNIDENTIFIED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->m_Status.SetState(UIS_UNIDENTIFIED);
        r->m_nFamily = c.family0;
        COIDMib reply;
        MakeReply(SNMPTAG_IDENTIFY, ip, reply);
        SetOid(reply.GetHead(), c.sysObjectId);
        EXPECT_EQ(Deliver(SNMPRES_REPLY, reply), 0);
        EXPECT_EQ(r->m_Status.GetState(), c.state);
        EXPECT_EQ(r->m_nFamily, c.family);
    }
    Pump();
    EXPECT_TRUE(m_notices.empty()) << "identification posts nothing";
}

TEST_F(SmartUpsTest, PhaseCountAnswer) {
    const DWORD ip = Ip("127.0.0.9");
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.9")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    r->m_nFamily = 1;
    r->m_Status.SetState(UIS_TYPE_ASKED);
    COIDMib three;
    MakeReply(SNMPTAG_PHASES, ip, three);
    SetInt(three.GetHead(), 3);
    Deliver(SNMPRES_REPLY, three);
    EXPECT_EQ(r->m_Status.GetState(), UIS_THREE_PHASE);
    EXPECT_EQ(r->m_nFamily, 0);
    EXPECT_TRUE(r->m_BasicInfo.m_bThreePhase);

    // Another answer changes the family only; the three-phase flag is never cleared by a reply.
    r->m_nFamily = 1;
    r->m_Status.SetState(UIS_TYPE_ASKED);
    COIDMib one;
    MakeReply(SNMPTAG_PHASES, ip, one);
    SetInt(one.GetHead(), 1);
    Deliver(SNMPRES_REPLY, one);
    EXPECT_EQ(r->m_Status.GetState(), UIS_TYPE_ASKED);
    EXPECT_EQ(r->m_nFamily, 0);
    EXPECT_TRUE(r->m_BasicInfo.m_bThreePhase);
}

TEST_F(SmartUpsTest, StatusRepliesNotifyTheViewWithTheRecord) {
    _CSmartUPSINF* r = AddStoredDevice(m_group, "127.0.0.9")->m_pInfo;
    m_engine.SetNodeList(&m_nodes);
    struct Case {
        int tag;
        WPARAM code;  // 0: none
    } cases[] = {
        {SNMPTAG_STATUS, UPSN_DATA_935},
        {SNMPTAG_STATUS_3PHASE, UPSN_DATA_935},
        {SNMPTAG_STATUS_REDUCED, UPSN_DATA_935},
        {SNMPTAG_STATUS_13409, UPSN_DATA_13409},
        {SNMPTAG_READINGS_13409, 0},
        {SNMPTAG_STATUS_13409, UPSN_DATA_13409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        m_notices.clear();
        COIDMib reply;
        MakeReply(c.tag, Ip("127.0.0.9"), reply);
        SetInt(reply.GetHead(), 4200);
        Deliver(SNMPRES_REPLY, reply);
        Pump();
        if (c.code == 0) {
            EXPECT_TRUE(m_notices.empty());
            continue;
        }
        ASSERT_EQ(m_notices.size(), 1u);
        EXPECT_EQ(m_notices[0].code, c.code);
        EXPECT_EQ(m_notices[0].lParam, static_cast<LPARAM>(r->m_BasicInfo.m_dwNodeId));
    }

    // From an address that no device has, and an empty list: ignored.
    m_notices.clear();
    COIDMib stranger;
    MakeReply(SNMPTAG_STATUS, Ip("127.0.0.99"), stranger);
    Deliver(SNMPRES_REPLY, stranger);
    COIDMib empty;
    Deliver(SNMPRES_REPLY, empty);
    COIDMib unknownTag;
    MakeReply(SNMPTAG_STATUS, Ip("127.0.0.9"), unknownTag);
    for (CAOIDStruct* o : unknownTag) o->m_nTag = 77;
    Deliver(SNMPRES_REPLY, unknownTag);
    Pump();
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(SmartUpsTest, DiscoveryAddsNewDevicesAndRefreshesKnownOnes) {
    CTreeNode* elsewhere = AddStoredDevice(m_root, "127.0.0.20");
    m_engine.SetNodeList(&m_nodes);

    COIDMib fresh;
    MakeReply(SNMPTAG_DISCOVER_935, Ip("127.0.0.21"), fresh);
    SetText(fresh.GetAt(3), "ups-21");
    Deliver(SNMPRES_REPLY, fresh);
    COIDMib again;
    MakeReply(SNMPTAG_DISCOVER_13409, Ip("127.0.0.21"), again);
    SetText(again.GetAt(3), "env-21");
    Deliver(SNMPRES_REPLY, again);
    COIDMib known;
    MakeReply(SNMPTAG_DISCOVER_13409, Ip("127.0.0.20"), known);
    Deliver(SNMPRES_REPLY, known);
    Pump();

    CTreeNode* added = m_engine.FindNodeByIP(Ip("127.0.0.21"));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(m_notices.size(), 3u);
    EXPECT_EQ(m_notices[0].code, UPSN_NEW_935);
    EXPECT_EQ(m_notices[0].lParam, static_cast<LPARAM>(added->m_dwId));
    EXPECT_EQ(m_notices[1].code, UPSN_DATA_13409) << "the second reply finds it known";
    EXPECT_EQ(m_notices[1].lParam, static_cast<LPARAM>(added->m_dwId));
    EXPECT_EQ(m_notices[2].code, UPSN_DATA_13409);
    EXPECT_EQ(m_notices[2].lParam, static_cast<LPARAM>(elsewhere->m_dwId));

    EXPECT_EQ(added->m_pInfo->m_nFamily, 1) << "the last discovery's family";
    EXPECT_EQ(added->m_pInfo->m_BasicInfo.m_strSysName, "env-21");
    EXPECT_EQ(elsewhere->m_pInfo->m_nFamily, 1);
    EXPECT_EQ(m_group->m_children, std::vector<CTreeNode*>{added});
    EXPECT_EQ(m_root->m_children.size(), 2u) << "the known device stays where it was";
}

TEST_F(SmartUpsTest, TrapWithTextPostsOneEvent) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> bindings;  // type, text (INTEGER when type 2)
        bool bEvent;
        const char* text;
    } cases[] = {
        {"text", {{0x43, nullptr}, {0x06, nullptr}, {0x04, "UPS on battery"}}, true, "UPS on battery"},
        {"two texts: the first", {{0x04, "first"}, {0x04, "second"}}, true, "first"},
        {"empty text is still a text", {{0x04, ""}}, true, ""},
        {"integer only", {{0x02, nullptr}}, false, nullptr},
        {"no bindings", {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        COIDMib trap;
        CAOIDStruct o;
        o.m_dwIP = Ip("127.0.0.44");
        for (const auto& [type, s] : c.bindings) {
            trap.AddCopy(o);
            if (type == 0x04) {
                SetText(trap.GetTail(), s);
            } else {
                SetInt(trap.GetTail(), 7);
                trap.GetTail()->m_byType = static_cast<BYTE>(type);
            }
        }
        Deliver(SNMPRES_TRAP, trap);
        Pump();
        if (!c.bEvent) {
            EXPECT_TRUE(m_notices.empty());
            continue;
        }
        ASSERT_EQ(m_notices.size(), 1u);
        EXPECT_EQ(m_notices[0].code, UPSN_EVENT);
        EXPECT_EQ(m_notices[0].eventText, c.text);
        EXPECT_EQ(m_notices[0].eventIp, Ip("127.0.0.44"));
    }
}

TEST_F(SmartUpsTest, EventForAViewThatIsGoneIsFreed) {
    // Under the address sanitizer a leak here fails the run.
    DestroyWindow(m_view);
    COIDMib trap;
    CAOIDStruct o;
    trap.AddCopy(o);
    SetText(trap.GetHead(), "lost");
    Deliver(SNMPRES_TRAP, trap);
    Pump();
    EXPECT_TRUE(m_notices.empty());
}

// Two groups holding devices of one address: the index must pick the record that a walk of the device
// list would pick, after every kind of change of the list, and the reply must land there.
TEST_F(SmartUpsTest, ReplyForAnAddressHeldInTwoGroupsLandsInTheFirstListedRecord) {
    CTreeNode* annex = AddGroup(m_root, "Annex");
    CTreeNode* hallTwin = AddStoredDevice(m_group, "10.0.0.1");
    AddStoredDevice(m_group, "10.0.0.2");
    CTreeNode* annexTwin = AddStoredDevice(annex, "10.0.0.1");
    CTreeNode* lateTwin = AddStoredDevice(annex, "10.0.0.1");
    const DWORD twin = Ip("10.0.0.1");
    // The first record of the address (or node id) in list order, as a walk of the list finds it.
    auto walk = [&](DWORD ip) -> _CSmartUPSINF* {
        for (_CSmartUPSINF* r : m_engine.GetDeviceList()->m_devices)
            if (r->m_Query.m_dwIP == ip) return r;
        return nullptr;
    };
    auto walkById = [&](DWORD id) -> _CSmartUPSINF* {
        for (_CSmartUPSINF* r : m_engine.GetDeviceList()->m_devices)
            if (r->m_BasicInfo.m_dwNodeId == id) return r;
        return nullptr;
    };
    // Delivers a status reply from the address and checks which record stored it and which node the
    // notice names; nullptr: no record has the address, and nothing is stored or posted.
    int step = 0;
    auto replyLandsIn = [&](CTreeNode* expected) {
        SCOPED_TRACE("step " + std::to_string(++step));
        for (DWORD ip : {twin, Ip("10.0.0.2"), Ip("10.0.0.3"), DWORD{0}})
            EXPECT_EQ(m_engine.FindByIP(ip), walk(ip));
        for (DWORD id = 0; id < 12; ++id) EXPECT_EQ(m_engine.GetDeviceList()->FindByNodeId(id), walkById(id));
        const std::string name = "ups-" + std::to_string(step);
        COIDMib reply;
        MakeReply(SNMPTAG_STATUS, twin, reply);
        SetText(*std::next(reply.begin(), 2), name.c_str());
        m_notices.clear();
        Deliver(SNMPRES_REPLY, reply);
        Pump();
        int stored = 0;
        for (const _CSmartUPSINF* r : m_engine.GetDeviceList()->m_devices)
            if (r->m_BasicInfo.m_strSysName == name) ++stored;
        if (!expected) {
            EXPECT_EQ(stored, 0);
            EXPECT_TRUE(m_notices.empty());
            return;
        }
        EXPECT_EQ(expected->m_pInfo->m_BasicInfo.m_strSysName, name);
        EXPECT_EQ(stored, 1);
        ASSERT_EQ(m_notices.size(), 1u);
        EXPECT_EQ(m_notices[0].code, UPSN_DATA_935);
        EXPECT_EQ(m_notices[0].lParam, static_cast<LPARAM>(expected->m_dwId));
    };

    m_engine.SetNodeList(&m_nodes);
    replyLandsIn(hallTwin);
    m_engine.Clear();
    replyLandsIn(nullptr);
    m_engine.SetNodeList(&m_nodes);
    replyLandsIn(hallTwin);

    // Deleting the first twin's node hands the address to the next one in list order.
    m_group->DeleteSubtree(hallTwin->m_dwId, &m_nodes);
    replyLandsIn(annexTwin);

    // Discovery of the address finds that twin; no device is made.
    BOOL bNew = TRUE;
    EXPECT_EQ(m_engine.AddDevice(twin, &bNew, 0), annexTwin);
    EXPECT_FALSE(bNew);
    replyLandsIn(annexTwin);

    // Removal by address takes the first listed twin; removing another address leaves the twins alone.
    m_engine.RemoveDevice(twin);
    replyLandsIn(lateTwin);
    m_engine.RemoveDevice(Ip("10.0.0.2"));
    replyLandsIn(lateTwin);

    // The group goes with its last twin; a device added afterwards is found at once.
    m_root->DeleteSubtree(annex->m_dwId, &m_nodes);
    replyLandsIn(nullptr);
    CTreeNode* fresh = m_engine.AddDevice(twin, &bNew, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(bNew);
    replyLandsIn(fresh);
}

TEST_F(SmartUpsTest, BatchOfResultsIsHandledResultByResultInOrder) {
    CTreeNode* a = AddStoredDevice(m_group, "10.0.0.1");
    CTreeNode* b = AddStoredDevice(m_group, "10.0.0.2");
    m_engine.SetNodeList(&m_nodes);
    auto batch = std::make_unique<CSnmpResults>();
    auto status = [&](const char* ip, const char* name) {
        auto list = std::make_unique<COIDMib>();
        MakeReply(SNMPTAG_STATUS, Ip(ip), *list);
        SetText(*std::next(list->begin(), 2), name);
        batch->Add(SNMPRES_REPLY, std::move(list));
    };
    status("10.0.0.1", "a-first");
    status("10.0.0.2", "b-only");
    auto trap = std::make_unique<COIDMib>();
    CAOIDStruct o;
    trap->AddCopy(o);
    SetText(trap->GetHead(), "on battery");
    batch->Add(SNMPRES_TRAP, std::move(trap));
    status("10.0.0.1", "a-last");
    EXPECT_EQ(CSmartUPS::WndProc(nullptr, WM_SNMP_RESULTS, 0, reinterpret_cast<LPARAM>(batch.release())), 0);
    Pump();
    EXPECT_EQ(a->m_pInfo->m_BasicInfo.m_strSysName, "a-last");
    EXPECT_EQ(b->m_pInfo->m_BasicInfo.m_strSysName, "b-only");
    std::vector<std::pair<WPARAM, LPARAM>> got;
    for (const Notice& n : m_notices) got.emplace_back(n.code, n.code == UPSN_EVENT ? 0 : n.lParam);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {UPSN_DATA_935, a->m_dwId}, {UPSN_DATA_935, b->m_dwId}, {UPSN_EVENT, 0}, {UPSN_DATA_935, a->m_dwId}};
    EXPECT_EQ(got, expected);

    // A batch posted to a target that is gone is freed with its lists (a leak fails under the sanitizer).
    auto lost = std::make_unique<CSnmpResults>();
    lost->Add(SNMPRES_REPLY, std::make_unique<COIDMib>());
    HWND gone = CreateMessageTarget([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    DestroyWindow(gone);
    EXPECT_FALSE(
        PostMessage(gone, WM_SNMP_RESULTS, 0, reinterpret_cast<LPARAM>(lost.release()), &CSnmpResults::Free));
}

}  // namespace
