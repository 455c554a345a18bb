// Events: auto-reset wakes one waiter and resets, manual reset releases all, timed waits time out.
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Checks events and the critical section by what Wait returns and by the counts the lock keeps. A
// wait of 0 serves as a probe: it tells whether the event is set without blocking, but on an
// auto-reset event it also uses up the signal. Second threads appear where the owning thread could
// not show the result itself.
TEST(Event, AutoResetIsConsumedByOneWait) {
    CEvent ev(false, true);
    EXPECT_EQ(ev.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(ev.Wait(0), WAIT_TIMEOUT);
    ev.SetEvent();
    // Setting an event that is already set adds nothing: the two calls leave one signal, so the
    // first wait below takes it and the second times out.
    ev.SetEvent();
    EXPECT_EQ(ev.Wait(10), WAIT_OBJECT_0);
    EXPECT_EQ(ev.Wait(10), WAIT_TIMEOUT);
}

TEST(Event, ManualResetReleasesEveryWaiterUntilReset) {
    CEvent ev(true, false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (ev.Wait(10000) == WAIT_OBJECT_0) ++released;
        });
    // Some waiters may not have reached Wait yet. The event stays set until ResetEvent, so they
    // pass too and the count is 4 in either order.
    ev.SetEvent();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(released.load(), 4);
    EXPECT_EQ(ev.Wait(0), WAIT_OBJECT_0);
    ev.ResetEvent();
    EXPECT_EQ(ev.Wait(0), WAIT_TIMEOUT);
}

TEST(Event, TimedWaitReturnsAfterItsTimeAndWakesEarlyWhenSet) {
    CEvent ev;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(ev.Wait(50), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));

    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ev.SetEvent();
    });
    EXPECT_EQ(ev.Wait(INFINITE), WAIT_OBJECT_0);
    setter.join();
}

TEST(CriticalSection, IsReentrant) {
    CCriticalSection cs;
    CSingleLock outer(cs);
    CSingleLock inner(cs);
    // Tried from another thread because the owner, already two deep, would be let in again.
    std::thread other([&] { EXPECT_FALSE(cs.try_lock()); });
    other.join();
}

TEST(CriticalSection, EachThreadCountsWhatItHoldsAndAModalPlaceUnderALockIsReported) {
    CCriticalSection a, b;
    EXPECT_EQ(CCriticalSection::HeldByThisThread(), 0);
    // This count only grows, so the test compares against a starting value. Re-entry counts as
    // well: two locks on a and one on b make taken + 3.
    const unsigned long taken = CCriticalSection::TakenByThisThread();
    {
        CSingleLock l1(a);
        CSingleLock l2(a);
        CSingleLock l3(b);
        EXPECT_EQ(CCriticalSection::HeldByThisThread(), 3);
        std::thread other([] { EXPECT_EQ(CCriticalSection::HeldByThisThread(), 0); });
        other.join();
    }
    EXPECT_EQ(CCriticalSection::HeldByThisThread(), 0);
    EXPECT_EQ(CCriticalSection::TakenByThisThread(), taken + 3);

    const unsigned before = LockHeldAtModalCount();
    CheckNoLockHeld("a box with no lock held");
    EXPECT_EQ(LockHeldAtModalCount(), before);
#ifdef NDEBUG
    // Builds with assertions stop at such a place; the others report it and go on.
    {
        CSingleLock held(a);
        CheckNoLockHeld("a box under a lock");
    }
    EXPECT_EQ(LockHeldAtModalCount(), before + 1);
#endif
}

}  // namespace
