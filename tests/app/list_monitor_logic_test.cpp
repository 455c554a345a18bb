// The device list's monitoring pieces without a window: status texts, the event catalogue, the
// watchdog's limits and pass, lost counts along the tree, and the row-refresh workers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/comm_watchdog.h"
#include "app/event_catalogue.h"
#include "app/lost_counts.h"
#include "app/row_refresh_threads.h"
#include "app/status_text.h"
#include "core/all_node_list.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "res/app_resources.h"

namespace {

// Calls the helper classes behind the list directly, with hand-built records and literal expected
// values. The watchdog tests share Devices, which owns the records while the device list refers to
// them by pointer. The lost-count tests share a small tree whose hook writes down each alarm
// switch, so counts and alarms can be compared step by step. The current time is passed in as a
// plain number, so limits can be tested to the second; the tests with real threads fix their order
// with a lock, an atomic flag or a counter.
const char* const kCountTemplate = "  0 UPS in the list. 0 UPS  lost communication.    ";

TEST(StatusText, CountKeepsEveryBlankOfTheText) {
    struct Case {
        int devices, lost;
        const char* expected;
    };
    // 10 and 10000 contain the marker's own digit. A second replacement that searched the finished
    // text from its start for a 0 could hit the digits just inserted.
    const Case cases[] = {
        {0, 0, "  0 UPS in the list. 0 UPS  lost communication.    "},
        {12, 3, "  12 UPS in the list. 3 UPS  lost communication.    "},
        {10, 0, "  10 UPS in the list. 0 UPS  lost communication.    "},
        {10000, 10000, "  10000 UPS in the list. 10000 UPS  lost communication.    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStatusText::CountText(kCountTemplate, c.devices, c.lost), c.expected);
}

TEST(StatusText, SelectionReplacesOnlyTheMarkers) {
    // The match is case sensitive: the small a in "has" stays while the capital A becomes 2.
    EXPECT_EQ(CStatusText::SelectionText("A UPS,B UPS group has been selected", 2, 1),
              "2 UPS,1 UPS group has been selected");
    // A count that contains digits only never brings a marker back.
    EXPECT_EQ(CStatusText::SelectionText("A UPS,B UPS group has been selected", 10, 0),
              "10 UPS,0 UPS group has been selected");
}

// The code page set here outlasts a single test, so TearDown puts windows-1252 back for the tests
// that run later.
class DoubleByteText : public ::testing::Test {
protected:
    void SetUp() override { text::SetAnsiCodePage("CP936"); }
    void TearDown() override { text::SetAnsiCodePage("windows-1252"); }
};

TEST_F(DoubleByteText, MarkersInsideDoubleByteCharactersStay) {
    // 0xB0 0x41 is one CP936 character whose trail byte is 'A'; 0xB0 0x20 0x30 is not "  0".
    const CString sel = std::string("\xB0") + "A" + " A,B";
    // The bytes are B0 41 20 41 2C 42. The 41 at offset 1 belongs to the character begun by B0 and
    // is skipped; the one at offset 3 becomes 7 and the 42 becomes 8.
    EXPECT_EQ(CStatusText::SelectionText(sel, 7, 8), std::string("\xB0") + "A" + " 7,8");
    // The first marker has two blanks before its 0 and the second has one, and both must survive.
    // The replacement works on CP936 bytes; the result is turned back into UTF-8 just for the
    // comparison.
    const CString count = text::Utf8ToAnsi("清單中共有  0 台 UPS， 0 台 UPS 失去通訊。    ");
    EXPECT_EQ(text::AnsiToUtf8(CStatusText::CountText(count, 5, 2)),
              "清單中共有  5 台 UPS， 2 台 UPS 失去通訊。    ");
}

TEST(StatusText, ClockIsLocalTimeOfDay) {
    // The clock text depends on the process's time zone, so it is pinned to UTC. tzset() makes the
    // C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(CStatusText::ClockText(0), "00:00:00");
    // 13 * 3600 + 4 * 60 + 5 is 47045 seconds after midnight.
    EXPECT_EQ(CStatusText::ClockText(13 * 3600 + 4 * 60 + 5), "13:04:05");
}

TEST(EventCatalogue, EveryAgentTextFindsItsStringAndOnlyExactly) {
    // A set drops duplicates, so its size equals the row count only if no two rows share a string
    // id.
    std::set<UINT> ids;
    for (size_t i = 0; i < CEventCatalogue::kRowCount; ++i) {
        const auto& row = CEventCatalogue::kRows[i];
        // This also catches two rows with the same agent text but different ids: the lookup could
        // return just one of them.
        EXPECT_EQ(CEventCatalogue::FindStringId(row.pszAgentText), row.nStringId);
        ids.insert(row.nStringId);
    }
    EXPECT_EQ(ids.size(), CEventCatalogue::kRowCount);
    EXPECT_EQ(CEventCatalogue::FindStringId("UPS Test"), 57732u);
    // 0 is the answer for "not found". A difference in case, a trailing blank or an empty text is
    // enough to miss.
    EXPECT_EQ(CEventCatalogue::FindStringId("ups test"), 0u);
    EXPECT_EQ(CEventCatalogue::FindStringId("UPS Test "), 0u);
    EXPECT_EQ(CEventCatalogue::FindStringId(""), 0u);
}

TEST(EventCatalogue, EveryRowHasItsDisplayText) {
    // The strings loaded below depend on the language in force, so it is set here and not taken
    // over from an earlier test.
    CAppResources::SetLanguage(ResLanguage::English);
    for (size_t i = 0; i < CEventCatalogue::kRowCount; ++i)
        EXPECT_FALSE(CAppResources::LoadString(CEventCatalogue::kRows[i].nStringId).isEmpty())
            << CEventCatalogue::kRows[i].pszAgentText;
    // The agent's wording and the displayed wording differ. The path is agent text to id through
    // FindStringId, then id to display text through LoadString.
    EXPECT_EQ(CAppResources::LoadString(CEventCatalogue::FindStringId("UPS batteries are charging.")),
              QStringLiteral("The UPS has returned from a low battery."));
    EXPECT_EQ(CAppResources::LoadString(CEventCatalogue::FindStringId("UPS passed internal self-test.")),
              QStringLiteral("UPS has past internal self-test."));
}

// There are three answers: 1 sets the flag, 0 clears it and -1 means the text says nothing about
// it.
TEST(EventCatalogue, SelfTestTextsSetAndClearTheFlag) {
    EXPECT_EQ(CEventCatalogue::SelfTestChange("Internal diagnostic self-test failed."), 1);
    EXPECT_EQ(CEventCatalogue::SelfTestChange("UPS passed internal self-test."), 0);
    EXPECT_EQ(CEventCatalogue::SelfTestChange("internal diagnostic self-test failed."), -1);
    // This is the display text of the row that clears the flag, not the agent's text, so it must
    // not match.
    EXPECT_EQ(CEventCatalogue::SelfTestChange("UPS has past internal self-test."), -1);
    EXPECT_EQ(CEventCatalogue::SelfTestChange("UPS Test"), -1);
}

TEST(CommWatchdog, ToleranceGrowsWithTheNumberOfDevices) {
    // The pairs sit on both sides of each step: 300 devices still get 4 and 301 get 5; 1000 still
    // get 5 and 1001 get 7.
    const std::pair<size_t, unsigned> cases[] = {{0, 4},    {300, 4},  {301, 5},
                                                 {1000, 5}, {1001, 7}, {10000, 7}};
    for (auto [n, k] : cases) EXPECT_EQ(CCommWatchdog::ToleranceFactor(n), k) << n;
    // The interval is in milliseconds and the limit in seconds: 180000 x 4 = 720000 ms, which is
    // 720 s.
    EXPECT_EQ(CCommWatchdog::SilenceLimit(180000, 4), 720u);
    EXPECT_EQ(CCommWatchdog::SilenceLimit(180000, 5), 900u);
    EXPECT_EQ(CCommWatchdog::SilenceLimit(180000, 7), 1260u);
    EXPECT_EQ(CCommWatchdog::SilenceLimit(2000, 4), 8u);
    // The product wraps as an unsigned 32-bit number.
    EXPECT_EQ(CCommWatchdog::SilenceLimit(0x80000000u, 4), 0u);
}

TEST(CommWatchdog, SilenceIsMeasuredInUnsigned32BitSeconds) {
    const std::int64_t t = 1700000000;
    // The comparison is strict: 720 s of silence is still allowed and 721 s is not.
    EXPECT_FALSE(CCommWatchdog::IsOverdue(t, t + 720, 180000, 4));  // exactly at the limit
    EXPECT_TRUE(CCommWatchdog::IsOverdue(t, t + 721, 180000, 4));
    EXPECT_FALSE(CCommWatchdog::IsOverdue(t, t, 180000, 4));
    // t - (t + 5) is -5, which reads as 4294967291 in unsigned 32 bits, far above the limit of
    // 720.
    EXPECT_TRUE(CCommWatchdog::IsOverdue(t + 5, t, 180000, 4));  // a reply in the future reads as very old
    // 2^32 seconds later the difference wraps to 0.
    EXPECT_FALSE(CCommWatchdog::IsOverdue(t, t + (std::int64_t{1} << 32), 180000, 4));
}

// Holds what a watchdog pass needs. The records live behind unique_ptr, so the pointers given to
// the list and returned by Add stay valid when the vector grows. The default interval of 2000 ms
// with factor 4 gives a limit of 8 s.
struct Devices {
    std::vector<std::unique_ptr<_CSmartUPSINF>> records;
    CDeviceList list;
    CCriticalSection msgLock;

    _CSmartUPSINF* Add(bool connected, std::int64_t lastReply, DWORD interval = 2000) {
        records.push_back(std::make_unique<_CSmartUPSINF>());
        _CSmartUPSINF* r = records.back().get();
        r->m_Status.SetConnected(connected);
        r->m_Status.SetState(UIS_TYPE_ASKED);
        r->m_Query.m_tLastReply = lastReply;
        r->m_Query.m_dwInterval = interval;
        // A value other than 0, so a test can tell whether a pass reset the ticks or left them
        // alone.
        r->m_Query.m_nQuickTicks = 10;
        r->m_BasicInfo.m_dwNodeId = static_cast<DWORD>(records.size());
        list.Add(r);
        return r;
    }
};

TEST(CommWatchdog, PassMarksOverdueDevicesLostAndCountsEveryUnconnectedOne) {
    const std::int64_t now = 1700000000;
    Devices d;
    // With four devices the factor is 4 and the limit 8 s: 8 s of silence passes, 9 s is overdue,
    // and a reply 60 s ahead wraps to a huge age.
    _CSmartUPSINF* fresh = d.Add(true, now - 8);
    _CSmartUPSINF* overdue = d.Add(true, now - 9);
    _CSmartUPSINF* silent = d.Add(false, now - 1000);
    _CSmartUPSINF* future = d.Add(true, now + 60);

    std::vector<_CSmartUPSINF*> lost;
    const int n = CCommWatchdog::Pass(&d.msgLock, &d.list, now, [&](_CSmartUPSINF* r) {
        // The callback runs under both locks, which it may take again (event raising looks nodes up).
        std::lock_guard<CCriticalSection> a(d.msgLock);
        std::lock_guard<CCriticalSection> b(d.list.m_csList);
        // The record is already marked unconnected when the callback sees it.
        EXPECT_FALSE(r->m_Status.IsConnected());
        lost.push_back(r);
    });
    // The result counts the overdue, the silent and the future device, while the callback gets
    // just the two that were lost in this pass, in list order.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(lost, (std::vector<_CSmartUPSINF*>{overdue, future}));
    EXPECT_TRUE(fresh->m_Status.IsConnected());
    EXPECT_EQ(fresh->m_Query.m_nQuickTicks, 10);
    for (_CSmartUPSINF* r : lost) {
        EXPECT_EQ(r->m_Status.GetState(), UIS_UNIDENTIFIED);
        EXPECT_EQ(r->m_Query.m_nQuickTicks, 0);
    }
    // A device that is already lost is counted but not reported again.
    EXPECT_EQ(silent->m_Query.m_nQuickTicks, 10);
    lost.clear();
    EXPECT_EQ(CCommWatchdog::Pass(&d.msgLock, &d.list, now, [&](_CSmartUPSINF* r) { lost.push_back(r); }), 3);
    EXPECT_TRUE(lost.empty());
}

TEST(CommWatchdog, FactorFollowsTheSizeOfTheWholeList) {
    const std::int64_t now = 1700000000;
    Devices d;
    // With 301 devices k is 5: 2000 ms x 5 = 10 s of silence allowed.
    for (int i = 0; i < 300; ++i) d.Add(true, now);
    _CSmartUPSINF* r = d.Add(true, now - 10);
    // 10 s is exactly the limit for factor 5. With factor 4 the limit would be 8 s and this device
    // would be lost. The callback may be null.
    EXPECT_EQ(CCommWatchdog::Pass(&d.msgLock, &d.list, now, nullptr), 0);
    r->m_Query.m_tLastReply = now - 11;
    EXPECT_EQ(CCommWatchdog::Pass(&d.msgLock, &d.list, now, nullptr), 1);
    EXPECT_FALSE(r->m_Status.IsConnected());
}

TEST(CommWatchdog, PassWaitsForTheMessageLock) {
    Devices d;
    d.Add(true, 0);
    std::atomic<bool> passed{false};
    // The lock is taken before the thread starts, so the pass cannot get in first.
    std::unique_lock<CCriticalSection> held(d.msgLock);
    std::thread t([&] {
        CCommWatchdog::Pass(&d.msgLock, &d.list, 1700000000, nullptr);
        passed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(passed.load());
    // The lock must be released before the join, or the two threads would wait for each other.
    held.unlock();
    t.join();
    EXPECT_TRUE(passed.load());
}

// root(0) > g1(1) > g2(2) > device(3), plus a second device (4) directly in g1.
class LostCountTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: Make attaches a node to its parent, so the parent must exist first.
        root = Make(0, false, nullptr);
        g1 = Make(1, false, root);
        g2 = Make(2, false, g1);
        dev = Make(3, true, g2);
        dev2 = Make(4, true, g1);
    }
    // Links both ways: the parent pointer in the record and the parent's child list.
    CTreeNode* Make(DWORD id, bool device, CTreeNode* parent) {
        CTreeNode* n = new CTreeNode;
        n->m_dwId = id;
        n->m_pInfo->m_BasicInfo.m_dwNodeId = id;
        n->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        n->UpdateIcon(device);
        if (parent) parent->AddChild(n);
        nodes.AddTail(n);
        return n;
    }
    std::vector<int> Counts() { return {root->m_nLostCount, g1->m_nLostCount, g2->m_nLostCount}; }

    CCAllNodeList nodes;
    CTreeNode *root, *g1, *g2, *dev, *dev2;
    std::vector<std::pair<DWORD, bool>> alarms;
    CLostCounts::AlarmHook hook = [this](CTreeNode* n, bool lost) { alarms.emplace_back(n->m_dwId, lost); };
};

TEST_F(LostCountTree, EveryGroupAboveCountsAndAlarmsSwitchAtOneAndZero) {
    // The walk starts at the given group and goes up through the parents, so the alarms arrive
    // from the innermost group to the root.
    CLostCounts::Inc(g2, hook);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(alarms, (std::vector<std::pair<DWORD, bool>>{{2, true}, {1, true}, {0, true}}));
    alarms.clear();
    CLostCounts::Inc(g1, hook);  // the second device, higher up: no new alarm where one is shown
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 1}));
    EXPECT_TRUE(alarms.empty());
    // g2 drops from 1 to 0 and switches its alarm off; g1 and the root drop from 2 to 1 and keep
    // theirs.
    CLostCounts::Dec(g2, 1, hook);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(alarms, (std::vector<std::pair<DWORD, bool>>{{2, false}}));
    alarms.clear();
    CLostCounts::Dec(g1, 1, hook);
    CLostCounts::Dec(g1, 1, hook);  // never below zero, and no second "back to normal"
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(alarms, (std::vector<std::pair<DWORD, bool>>{{1, false}, {0, false}}));
}

TEST_F(LostCountTree, ALoopOfParentLinksEndsTheWalk) {
    root->m_pInfo->m_BasicInfo.m_pParentNode = g2;  // damaged: root > g1 > g2 > root
    // Getting past these two calls is the main check: a walk without a bound would go round the
    // loop forever.
    CLostCounts::Inc(g2, hook);
    CLostCounts::Dec(g2, 1, hook);
    EXPECT_GE(root->m_nLostCount, 0);
    root->m_pInfo->m_BasicInfo.m_pParentNode = nullptr;
}

TEST_F(LostCountTree, FaultsComeFromTheLayoutInUse) {
    _CSmartUPSINF& r = *dev->m_pInfo;
    r.m_BasicInfo.m_bModelFlag = FALSE;  // an agent whose readings are not checked for presence
    EXPECT_FALSE(CLostCounts::ReportsFault(r));
    r.m_Status.SetInt(SP_BATTERY_STATUS, 3);
    EXPECT_TRUE(CLostCounts::ReportsFault(r));
    EXPECT_EQ(CLostCounts::BatteryStatus(r), 3);
    r.m_BasicInfo.m_bThreePhase = TRUE;  // the same place means something else in the three-phase layout
    r.m_Status.SetInt(TP_OID8_2_2, 230);
    EXPECT_EQ(CLostCounts::BatteryStatus(r), 0);
    EXPECT_FALSE(CLostCounts::ReportsFault(r));
    // In this layout the fault comes from the output status.
    r.m_Status.SetInt(TP_OUTPUT_STATUS, 3);
    EXPECT_TRUE(CLostCounts::ReportsFault(r));
    r.m_Status.SetInt(TP_OUTPUT_STATUS, 2);
    // The output status was moved off 3 first; otherwise the earlier fault would be enough to make
    // the last check true.
    r.m_Status.SetInt(TP_OID8_2_2, 0);  // three-phase agent without UPS data
    EXPECT_TRUE(CLostCounts::ReportsFault(r));
}

TEST_F(LostCountTree, FaultFlagsMarkACountedDeviceUntilCleared) {
    _CSmartUPSINF& r = *dev->m_pInfo;
    EXPECT_FALSE(CLostCounts::IsCountedForFault(r));
    const std::vector<std::function<void()>> faults = {[&] { r.SetUpsLost(TRUE); },
                                                       [&] { r.m_Status.SetOutputOk(FALSE); },
                                                       [&] { r.m_Status.SetBatteryOk(FALSE); }};
    for (const auto& fault : faults) {
        fault();
        EXPECT_TRUE(CLostCounts::IsCountedForFault(r));
        // Set to false on purpose, so the check below shows that clearing restores it and does not
        // merely leave it alone.
        r.m_Status.SetStatusOk(FALSE);
        CLostCounts::ClearFaultFlags(r);
        EXPECT_FALSE(CLostCounts::IsCountedForFault(r));
        EXPECT_TRUE(r.m_Status.IsStatusOk());
    }
}

TEST(RowRefreshThreads, WorkersPostTheirGenerationAndAreJoined) {
    CRowRefreshThreads threads;
    std::mutex m;
    std::vector<std::pair<DWORD, unsigned>> posts;
    std::atomic<bool> release{false};
    // Runs on the worker threads. Each worker is held until release is set, so none can finish
    // while the counts below are checked; the mutex guards posts.
    auto post = [&](DWORD id, unsigned gen) {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(m);
        posts.emplace_back(id, gen);
    };
    const unsigned g0 = threads.Generation();
    for (DWORD id = 1; id <= 5; ++id) threads.Start(id, post);
    EXPECT_EQ(threads.Count(), 5u);
    // The list is rebuilt while the workers still run: none is waited for, all are retired.
    threads.Retire();
    EXPECT_FALSE(threads.IsCurrent(g0));
    EXPECT_EQ(threads.Count(), 5u);
    // This must come before JoinAll, which would otherwise wait forever for workers that are still
    // held.
    release = true;
    threads.JoinAll();
    EXPECT_EQ(threads.Count(), 0u);
    ASSERT_EQ(posts.size(), 5u);
    // The workers post in no fixed order, so just the generation is compared. It is the one in
    // force when they were started, although they post after Retire.
    for (auto& p : posts) EXPECT_EQ(p.second, g0);
}

TEST(RowRefreshThreads, FinishedWorkersAreReapedWhenTheNextStarts) {
    CRowRefreshThreads threads;
    std::atomic<int> n{0};
    for (int i = 0; i < 50; ++i) {
        threads.Start(static_cast<DWORD>(i), [&](DWORD, unsigned) { ++n; });
        while (n.load() <= i) std::this_thread::yield();
    }
    // The counter goes up inside the worker's function, a little before the thread has ended. The
    // pause lets the last one end so that Reap can collect it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    threads.Reap();
    EXPECT_EQ(threads.Count(), 0u);
    const unsigned g = threads.Generation();
    threads.Start(7, [&](DWORD id, unsigned gen) {
        EXPECT_EQ(id, 7u);
        EXPECT_EQ(gen, g);
    });
    // The worker refers to g on this stack, so it is joined before the test returns.
    threads.JoinAll();
}

}  // namespace
