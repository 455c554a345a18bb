// What one poll of a device asks, by identify state, poll count and family.
#include "core/poll_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/request_lists.h"

namespace {

std::vector<int> Poll(_CSmartUPSINF& r) {
    int tags[kMaxRequestsPerPoll];
    const int n = ChooseRequests(r, tags);
    return std::vector<int>(tags, tags + n);
}

// The lists of nPolls polls, one poll's lists after the other.
std::vector<std::vector<int>> Polls(_CSmartUPSINF& r, int nPolls) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < nPolls; ++i) out.push_back(Poll(r));
    return out;
}

using Lists = std::vector<std::vector<int>>;
const std::vector<int> k1022 = {SNMPTAG_IDENTIFY};
const std::vector<int> k1023 = {SNMPTAG_PHASES};
const std::vector<int> k1 = {SNMPTAG_STATUS};
const std::vector<int> k13409 = {SNMPTAG_STATUS_13409, SNMPTAG_STATUS_13409, SNMPTAG_READINGS_13409};

TEST(ChooseRequests, UnidentifiedAsksSysObjectIdEveryPollAndCounts) {
    _CSmartUPSINF r;
    EXPECT_EQ(Polls(r, 12), Lists(12, k1022));
    EXPECT_EQ(r.m_nPollCount, 12);
    EXPECT_EQ(r.m_Status.GetState(), UIS_UNIDENTIFIED);
}

TEST(ChooseRequests, Enterprise935AsksPhasesFirstThenEveryTenthPoll) {
    _CSmartUPSINF r;
    r.m_nPollCount = 4;  // polls spent on identification
    r.m_Status.SetState(UIS_ENT935);
    EXPECT_EQ(Poll(r), k1023);
    EXPECT_EQ(r.m_Status.GetState(), UIS_TYPE_ASKED);
    EXPECT_EQ(r.m_nPollCount, 0);

    // Ten polls of the identified single-phase UPS: nine status lists, then the phase count.
    Lists want(9, k1);
    want.push_back(k1023);
    EXPECT_EQ(Polls(r, 10), want);
    EXPECT_EQ(Polls(r, 10), want);
}

TEST(ChooseRequests, StatusListByModelFlagAndPhases) {
    struct Case {
        const char* name;
        int state;
        BOOL bModelFlag;
        BOOL bThreePhase;
        int tag;
    } cases[] = {
        {"single-phase", UIS_TYPE_ASKED, TRUE, FALSE, SNMPTAG_STATUS},
        {"model not beginning with I", UIS_TYPE_ASKED, FALSE, FALSE, SNMPTAG_STATUS_REDUCED},
        {"reduced wins over three-phase", UIS_THREE_PHASE, FALSE, TRUE, SNMPTAG_STATUS_REDUCED},
        {"three-phase", UIS_THREE_PHASE, TRUE, TRUE, SNMPTAG_STATUS_3PHASE},
        {"three-phase flag in state 2", UIS_TYPE_ASKED, TRUE, TRUE, SNMPTAG_STATUS_3PHASE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _CSmartUPSINF r;
        r.m_Status.SetState(c.state);
        r.m_BasicInfo.m_bModelFlag = c.bModelFlag;
        r.m_BasicInfo.m_bThreePhase = c.bThreePhase;
        EXPECT_EQ(Poll(r), std::vector<int>{c.tag});
        EXPECT_EQ(r.m_Status.GetState(), c.state);
    }
}

TEST(ChooseRequests, Enterprise13409SendsThreeListsAndThePhaseCountOnTheTenthPoll) {
    _CSmartUPSINF r;
    r.m_nFamily = 1;
    r.m_Status.SetState(UIS_ENT13409);
    r.m_nPollCount = 1;  // identified on its first poll
    Lists want(8, k13409);
    want.push_back(k1023);  // the count reaches 10
    for (int i = 0; i < 9; ++i) want.push_back(k13409);
    EXPECT_EQ(Polls(r, 18), want);
    EXPECT_EQ(r.m_Status.GetState(), UIS_TYPE_ASKED);
    EXPECT_EQ(r.m_nFamily, 1);
}

TEST(ChooseRequests, PollCountIsComparedForEquality) {
    // Identified as enterprise 13409 only after more than nine polls: the count never equals 10 again.
    _CSmartUPSINF r;
    r.m_nFamily = 1;
    r.m_Status.SetState(UIS_ENT13409);
    r.m_nPollCount = 11;
    EXPECT_EQ(Polls(r, 30), Lists(30, k13409));
    EXPECT_EQ(r.m_nPollCount, 41);

    // An enterprise-935 agent is reset by its first phase-count poll whatever its count.
    _CSmartUPSINF u;
    u.m_Status.SetState(UIS_ENT935);
    u.m_nPollCount = 11;
    EXPECT_EQ(Poll(u), k1023);
    EXPECT_EQ(u.m_nPollCount, 0);
}

TEST(ChooseRequests, UnidentifiedReachingTenStillIdentifies) {
    _CSmartUPSINF r;
    r.m_nPollCount = 9;
    EXPECT_EQ(Poll(r), k1022);
    EXPECT_EQ(r.m_nPollCount, 10);
}

}  // namespace
