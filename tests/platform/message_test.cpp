// The message layer between threads: sends that block and return, posts in order, timers on their
// loop, quitting, and sends and posts to targets that are gone.
#include "platform/message.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sync.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr UINT WM_TEST = WM_USER + 1;
constexpr UINT WM_BLOCK = WM_USER + 2;

// A thread that owns one target and runs the message loop until it gets WM_QUIT.
class LoopThread {
public:
    // The target is created on the new thread because it belongs to the thread that creates it.
    // The thread starts in the body, not in the initialiser list, since m_thread is declared
    // before the fields the thread writes. Waiting for m_ready means the handle, queue id and
    // thread id are set before a caller can read them.
    explicit LoopThread(WNDPROC proc) {
        m_thread = std::thread([this, proc] {
            m_hwnd = CreateMessageTarget(proc);
            m_queue = CurrentThreadQueueId();
            m_id = std::this_thread::get_id();
            m_ready.SetEvent();
            m_exitCode = RunMessageLoop();
        });
        m_ready.Wait();
    }
    // Joins the thread, so locals that a test's procedure captures by reference must be declared
    // before the LoopThread; they are then destroyed after it.
    ~LoopThread() { Quit(0); }
    // Ends the loop through its queue, behind posts made earlier, and returns the loop's exit
    // code. The join orders the write of m_exitCode before the read. Once the thread is joined, a
    // further call posts nothing and returns the same code, which lets the destructor follow an
    // explicit Quit.
    int Quit(int code) {
        if (m_thread.joinable()) {
            PostThreadMessage(m_queue, WM_QUIT, static_cast<WPARAM>(code), 0);
            m_thread.join();
        }
        return m_exitCode;
    }
    // Waits for the loop to end by itself.
    int Join() {
        // Posts no quit of its own, so it blocks until a handler on the loop's thread has asked
        // for one.
        if (m_thread.joinable()) m_thread.join();
        return m_exitCode;
    }
    HWND Hwnd() const { return m_hwnd; }
    ThreadQueueId Queue() const { return m_queue; }
    std::thread::id Id() const { return m_id; }

private:
    std::thread m_thread;
    CEvent m_ready{true};
    HWND m_hwnd = nullptr;
    ThreadQueueId m_queue = 0;
    std::thread::id m_id;
    int m_exitCode = -1;
};

std::atomic<int> g_freed{0};
// Adds the parameter instead of counting calls, so posts with the values 1, 10, 100 and 1000 show
// in the sum which of them were freed.
void CountFree(LPARAM lp) { g_freed += static_cast<int>(lp); }

TEST(Message, CrossThreadSendBlocksUntilHandledAndReturnsTheResult) {
    std::atomic<bool> handled{false};
    std::thread::id ranOn;
    LoopThread loop([&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg != WM_TEST) return 0;
        // The delay makes a send that does not wait visible: it would come back before handled is
        // set.
        std::this_thread::sleep_for(50ms);
        ranOn = std::this_thread::get_id();
        handled = true;
        return static_cast<LRESULT>(wp) * 2 + lp;
    });
    // 20 * 2 + 2 = 42, so both parameters and the result crossed the threads intact.
    EXPECT_EQ(SendMessage(loop.Hwnd(), WM_TEST, 20, 2), 42);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ranOn, loop.Id());
}

TEST(Message, SameThreadSendCallsTheProcedureDirectly) {
    int depth = 0;
    int seenDepth = -1;
    HWND h = CreateMessageTarget([&](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg == WM_TEST) seenDepth = depth;
        return static_cast<LRESULT>(wp) + 1;
    });
    ASSERT_NE(h, nullptr);
    // Set only after creation, so seenDepth can become 1 only if the procedure runs during the
    // send below.
    depth = 1;
    EXPECT_EQ(SendMessage(h, WM_TEST, 9, 0), 10);  // no loop runs on this thread
    EXPECT_EQ(seenDepth, 1);
    EXPECT_TRUE(DestroyWindow(h));
}

TEST(Message, CreateDeliversCreateAndDestroyDeliversDestroy) {
    std::vector<UINT> seen;
    HWND h = CreateMessageTarget([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        seen.push_back(msg);
        return 0;
    });
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_FALSE(IsWindow(h));
    // The second destroy must fail without reaching the procedure; the list checked below still
    // holds a single WM_DESTROY.
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(CreateMessageTarget(WNDPROC()), nullptr);

    // A target that refuses its creation is destroyed again; one of another thread cannot be destroyed.
    seen.clear();
    // Returning -1 from WM_CREATE is the refusal. The caller gets null, yet the procedure still
    // sees WM_DESTROY and can release what it had set up.
    EXPECT_EQ(CreateMessageTarget([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
                  seen.push_back(msg);
                  return msg == WM_CREATE ? -1 : 0;
              }),
              nullptr);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    LoopThread other([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    // Only the thread that owns a target can destroy it, which is why other tests destroy theirs
    // from inside a handler.
    EXPECT_FALSE(DestroyWindow(other.Hwnd()));
    EXPECT_TRUE(IsWindow(other.Hwnd()));
}

TEST(Message, HandlesAreNeverReused) {
    std::vector<HWND> old;
    const WNDPROC proc = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    // With 200 handles created and destroyed in turn, a table that hands out freed slots again
    // would very likely give one of them to the fresh target.
    for (int i = 0; i < 200; ++i) {
        HWND h = CreateMessageTarget(proc);
        old.push_back(h);
        DestroyWindow(h);
    }
    HWND fresh = CreateMessageTarget(proc);
    for (HWND h : old) {
        EXPECT_NE(h, fresh);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessage(h, WM_TEST, 0, 0), 0);
    }
    DestroyWindow(fresh);
}

TEST(Message, PostedMessagesArriveInOrderPerSender) {
    constexpr int kPerSender = 2000;
    // Holds the last number seen from each sender, indexed by wp. Starting at -1 makes 0 the first
    // one expected, and a lost, doubled or swapped post breaks the +1 step. Only the loop's thread
    // touches it, so it needs no lock.
    std::vector<int> last(2, -1);
    std::atomic<bool> inOrder{true};
    std::atomic<int> count{0};
    LoopThread loop([&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg != WM_TEST) return 0;
        if (static_cast<int>(lp) != last[wp] + 1) inOrder = false;
        last[wp] = static_cast<int>(lp);
        ++count;
        return 0;
    });
    std::vector<std::thread> senders;
    // Order is promised per sender only; the posts of the two threads may mix freely.
    for (WPARAM s = 0; s < 2; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < kPerSender; ++i) EXPECT_TRUE(PostMessage(loop.Hwnd(), WM_TEST, s, i));
        });
    for (auto& t : senders) t.join();
    // The quit is queued behind every post, so all of them have been handled when the loop returns.
    EXPECT_EQ(loop.Quit(3), 3);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(count.load(), 2 * kPerSender);
}

std::atomic<int> g_procTicks{0};
std::thread::id g_procThread;
// Reached only through the procedure given to SetTimer, so its count stays apart from the ticks
// the target receives. g_procThread is a plain variable; the test reads it after joining the
// loop's thread.
void OnTimerProc(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER && id == 7) {
        g_procThread = std::this_thread::get_id();
        ++g_procTicks;
    }
}

TEST(Message, TimersFireOnTheirLoopAndAProcedureBypassesTheTarget) {
    g_procTicks = 0;
    std::atomic<int> targetTicks7{0};
    std::atomic<int> targetTicks8{0};
    std::mutex timesMutex;
    std::vector<Clock::time_point> times8;
    LoopThread loop([&](HWND h, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        // The timers are set inside a handler so that they are created on the loop's own thread.
        if (msg == WM_TEST) {
            // Timer 7 has a procedure and must never show up at the target, while timer 8 has none
            // and arrives there as WM_TIMER.
            SetTimer(h, 7, 20, OnTimerProc);
            SetTimer(h, 8, 20, nullptr);
        } else if (msg == WM_BLOCK) {
            std::this_thread::sleep_for(250ms);
        } else if (msg == WM_TIMER && wp == 7) {
            ++targetTicks7;
        } else if (msg == WM_TIMER && wp == 8) {
            std::lock_guard<std::mutex> lock(timesMutex);
            times8.push_back(Clock::now());
            ++targetTicks8;
        }
        return 0;
    });
    SendMessage(loop.Hwnd(), WM_TEST, 0, 0);
    std::this_thread::sleep_for(100ms);
    SendMessage(loop.Hwnd(), WM_BLOCK, 0, 0);  // twelve periods pass without the loop
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(KillTimer(loop.Hwnd(), 7));
    EXPECT_TRUE(KillTimer(loop.Hwnd(), 8));
    // The timer is already gone, so a second kill reports failure.
    EXPECT_FALSE(KillTimer(loop.Hwnd(), 8));
    // Taken once the kill has returned. The 60 ms that follow span three periods, enough for a
    // timer that still runs to raise the count.
    const int afterKill = g_procTicks;
    std::this_thread::sleep_for(60ms);
    loop.Quit(0);

    // The loop is free for about 200 ms, room for some ten ticks of 20 ms; asking for three
    // tolerates a slow machine.
    EXPECT_GE(afterKill, 3);
    EXPECT_EQ(g_procTicks.load(), afterKill);
    EXPECT_EQ(g_procThread, loop.Id());
    EXPECT_EQ(targetTicks7.load(), 0);
    EXPECT_GE(targetTicks8.load(), 3);
    // Missed ticks are not caught up: no two ticks closer than a period, even right after the block.
    for (size_t i = 1; i < times8.size(); ++i) EXPECT_GE(times8[i] - times8[i - 1], 15ms) << i;
}

std::atomic<int> g_threadTicks{0};
void OnThreadTimer(HWND hwnd, UINT, UINT_PTR, DWORD) {
    // The null check comes first, so only ticks without a target count. The third one ends the
    // loop, and the test's final count of 3 shows that no tick ran after the quit.
    if (hwnd == nullptr && ++g_threadTicks == 3) PostQuitMessage(11);
}

TEST(Message, ThreadTimerWithoutTargetRunsItsProcedure) {
    g_threadTicks = 0;
    int code = 0;
    UINT_PTR id = 0;
    std::thread t([&] {
        // With no target the id passed in is 0 and the timer's id is the return value. It must be
        // set on the thread that runs the loop, as there is no target to tell which thread it
        // belongs to.
        id = SetTimer(nullptr, 0, 10, OnThreadTimer);
        code = RunMessageLoop();
    });
    t.join();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(code, 11);
    EXPECT_EQ(g_threadTicks.load(), 3);
}

TEST(Message, QuitEndsTheLoopWithItsCodeAndTheThreadJoins) {
    const WNDPROC proc = [](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        // PostQuitMessage acts on the calling thread, so it has to run inside the handler to end
        // this loop.
        if (msg == WM_TEST) PostQuitMessage(static_cast<int>(wp));
        return 0;
    };
    LoopThread byThread(proc);
    EXPECT_EQ(byThread.Quit(9), 9);
    LoopThread loop(proc);
    EXPECT_TRUE(PostMessage(loop.Hwnd(), WM_TEST, 5, 0));
    // Join rather than Quit, so the code 5 can only have come from the handler.
    EXPECT_EQ(loop.Join(), 5);
    // The thread has ended: its target and queue are gone.
    EXPECT_FALSE(IsWindow(loop.Hwnd()));
    EXPECT_FALSE(PostThreadMessage(loop.Queue(), WM_TEST, 0, 0));
}

TEST(Message, SendToADestroyedOrEndedTargetReturnsZeroAtOnce) {
    std::atomic<int> handled{0};
    const WNDPROC proc = [&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // The target destroys itself here, since the test's thread does not own it.
        if (msg == WM_CLOSE) DestroyWindow(h);
        if (msg == WM_TEST) ++handled;
        // Live targets answer 1, so a 0 from the sends below cannot have come from this procedure.
        return 1;
    };
    LoopThread destroyed(proc);
    // A send, not a post: when it returns, the target has been destroyed.
    SendMessage(destroyed.Hwnd(), WM_CLOSE, 0, 0);
    LoopThread ended(proc);
    ended.Quit(0);

    for (HWND h : {destroyed.Hwnd(), ended.Hwnd()}) {
        const auto t0 = Clock::now();
        EXPECT_EQ(SendMessage(h, WM_TEST, 0, 0), 0);
        // A generous limit that only has to tell an immediate return from a sender left waiting.
        EXPECT_LT(Clock::now() - t0, 1s);
        EXPECT_FALSE(IsWindow(h));
    }
    EXPECT_EQ(handled.load(), 0);
}

TEST(Message, WaitingSenderIsReleasedWhenTheTargetIsDestroyed) {
    CEvent blocking(true), senderStarted(true);
    std::atomic<int> handled{0};
    LoopThread loop([&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_BLOCK) {
            blocking.SetEvent();
            // Waits for the sender to be running; the sleep then gives it time to get from
            // SetEvent into SendMessage.
            senderStarted.Wait();
            std::this_thread::sleep_for(100ms);  // the send is queued behind this handler by now
            DestroyWindow(h);
        } else if (msg == WM_TEST) {
            ++handled;
        }
        // A handled send would return 7, so the 0 expected below means the sender was released
        // without an answer.
        return 7;
    });
    // Posted, because a send would hold this thread until the handler is done, and the handler
    // waits for a sender that this thread has yet to start.
    PostMessage(loop.Hwnd(), WM_BLOCK, 0, 0);
    blocking.Wait();  // a send queued earlier would run before the blocking post
    LRESULT result = -1;
    std::thread sender([&] {
        senderStarted.SetEvent();
        result = SendMessage(loop.Hwnd(), WM_TEST, 0, 0);
    });
    sender.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(handled.load(), 0);
}

TEST(Message, WaitingSenderIsReleasedWhenTheOwnerThreadEnds) {
    // The owner thread never pumps: it waits, then leaves, as a polling thread does at shut-down.
    CEvent ready(true), leave(true);
    HWND hwnd = nullptr;
    std::thread owner([&] {
        hwnd = CreateMessageTarget([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 7; });
        ready.SetEvent();
        leave.Wait();
    });
    // hwnd is a plain variable; waiting for the event puts its write on the owner thread before
    // the use below.
    ready.Wait();
    std::atomic<bool> returned{false};
    LRESULT result = -1;
    std::thread sender([&] {
        result = SendMessage(hwnd, WM_TEST, 0, 0);
        returned = true;
    });
    // Gives the sender time to reach the blocked state; without the pause the next check could
    // pass before the send had even begun.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(returned);  // blocked: nobody serves the target
    leave.SetEvent();
    // The owner's end must release the sender. If it did not, the join of the sender below would
    // hang, so the test has no time limit of its own.
    owner.join();
    sender.join();
    EXPECT_EQ(result, 0);
}

TEST(Message, NestedSendBackToAWaitingSenderDoesNotDeadlock) {
    // This thread sends to the loop; the loop's handler sends back to a target of this thread.
    HWND mine = CreateMessageTarget([](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        return msg == WM_TEST ? static_cast<LRESULT>(wp) * 10 : 0;
    });
    LoopThread loop([mine](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        return msg == WM_TEST ? SendMessage(mine, WM_TEST, wp, 0) + 1 : 0;
    });
    // The handler gets 4 * 10 = 40 from this thread and adds 1. This thread is itself blocked in
    // SendMessage at that moment, so it has to serve incoming sends while it waits.
    EXPECT_EQ(SendMessage(loop.Hwnd(), WM_TEST, 4, 0), 41);
    DestroyWindow(mine);
}

TEST(Message, TwoThreadsSendingToEachOtherDoNotDeadlock) {
    constexpr int kSends = 500;
    struct Side {
        HWND hwnd = nullptr;
        ThreadQueueId queue = 0;
        // Counts the other side's sends, handled on this side's thread. sum is written by that
        // same thread and read by the test only after the join, so it can be plain.
        std::atomic<int> served{0};
        LRESULT sum = 0;
    } sides[2];
    CEvent created[2] = {CEvent(true), CEvent(true)};
    CEvent go(true);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            Side& me = sides[i];
            me.hwnd = CreateMessageTarget([&me](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
                if (msg != WM_TEST) return 0;
                ++me.served;
                return static_cast<LRESULT>(wp) + 1;
            });
            me.queue = CurrentThreadQueueId();
            // Both targets must exist before either thread reads the other's handle, so each
            // reports here and then waits for the common start.
            created[i].SetEvent();
            go.Wait();
            const HWND other = sides[1 - i].hwnd;
            // Each reply is n + 1, so the sum over n = 0 to 499 is 500 * 501 / 2 = 125250. A send
            // that came back with 0 would leave it short.
            for (int n = 0; n < kSends; ++n) me.sum += SendMessage(other, WM_TEST, static_cast<WPARAM>(n), 0);
            ++finished;
            // The side that finishes first must stay, because the other's remaining sends would
            // return 0 once this thread ended.
            RunMessageLoop();  // keep serving until both are done
        });
    created[0].Wait();
    created[1].Wait();
    go.SetEvent();
    while (finished < 2) std::this_thread::sleep_for(1ms);
    // Sent only after both sides have finished, so neither loop ends while the other still needs
    // answers.
    for (const Side& s : sides) PostThreadMessage(s.queue, WM_QUIT, 0, 0);
    for (auto& t : threads) t.join();
    for (const Side& s : sides) {
        EXPECT_EQ(s.served.load(), kSends);
        EXPECT_EQ(s.sum, static_cast<LRESULT>(kSends) * (kSends + 1) / 2);
    }
}

TEST(Message, PostsThatAreDroppedFreeTheirOwnedParameter) {
    g_freed = 0;
    CEvent release(true);
    std::atomic<int> delivered{0};
    LoopThread loop([&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_BLOCK) {
            // Holds the loop until all three posts are queued; otherwise the target might be gone
            // before they are made, and they would fail instead of being dropped.
            release.Wait();
            DestroyWindow(h);  // the three owned posts behind this one are dropped
        } else if (msg == WM_TEST) {
            ++delivered;
        }
        return 0;
    });
    ASSERT_TRUE(PostMessage(loop.Hwnd(), WM_BLOCK, 0, 0));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PostMessage(loop.Hwnd(), WM_TEST, 0, 1, CountFree));
    release.SetEvent();
    // The quit goes to the thread's queue and not to the target, so it still works after the
    // target is destroyed.
    loop.Quit(0);
    EXPECT_EQ(g_freed.load(), 3);
    EXPECT_EQ(delivered.load(), 0);

    // A post to the stale handle fails and frees at once; so does one to a thread that ended.
    EXPECT_FALSE(PostMessage(loop.Hwnd(), WM_TEST, 0, 10, CountFree));
    // 3 from the dropped posts plus 10 for this one. The value is checked right after the call, so
    // the free has happened by the time the post returns.
    EXPECT_EQ(g_freed.load(), 13);
    LoopThread ended([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    ended.Quit(0);
    EXPECT_FALSE(PostMessage(ended.Hwnd(), WM_TEST, 0, 100, CountFree));
    EXPECT_EQ(g_freed.load(), 113);

    // A delivered post belongs to its handler: nothing is freed.
    LoopThread live([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_TEST) ++delivered;
        return 0;
    });
    EXPECT_TRUE(PostMessage(live.Hwnd(), WM_TEST, 0, 1000, CountFree));
    live.Quit(0);
    EXPECT_EQ(delivered.load(), 1);
    // Had the delivered post been freed as well, the sum would be 1113.
    EXPECT_EQ(g_freed.load(), 113);
}

TEST(Message, ForeignLoopDrainsOnWakeAndLeavesTheQuit) {
    // A thread with a loop of its own (as the GUI thread has): the wake handler tells it to drain.
    std::atomic<int> wakes{0};
    std::vector<int> seen;
    // The handler refers to the local wakes, so it must be taken off again before this test
    // returns.
    SetQueueWakeHandler([&] { ++wakes; });
    HWND h = CreateMessageTarget([&](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg == WM_TEST) seen.push_back(static_cast<int>(wp));
        return static_cast<LRESULT>(wp);
    });
    // -1 stands for no timer pending; 0 would be a timer already due.
    EXPECT_EQ(NextTimerDueMs(), -1);
    std::thread poster([h] {
        PostMessage(h, WM_TEST, 1, 0);
        PostMessage(h, WM_TEST, 2, 0);
    });
    poster.join();
    // One wake for each post, although nothing was drained in between and this thread sat in join,
    // so the handler does not rely on the receiving loop running.
    EXPECT_EQ(wakes.load(), 2);
    // Posted ahead of message 3 on purpose: the drain must still deliver 3 and count three
    // messages, leaving the quit for the loop that owns this thread.
    PostQuitMessage(4);
    PostMessage(h, WM_TEST, 3, 0);
    EXPECT_EQ(DrainThreadQueue(), 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 4u);
    // The quit is handed out once; the first peek removed it.
    EXPECT_FALSE(PeekMessage(&msg));

    SetTimer(h, 1, 500, nullptr);
    const int due = NextTimerDueMs();
    // The time left shrinks from 500 as the clock runs, so the upper bound is exact and the lower
    // one allows 100 ms of delay since SetTimer.
    EXPECT_GT(due, 400);
    EXPECT_LE(due, 500);
    KillTimer(h, 1);
    EXPECT_EQ(NextTimerDueMs(), -1);
    SetQueueWakeHandler(nullptr);
    DestroyWindow(h);
}

// A loop that also watches a descriptor: the descriptor's handler runs on the loop's thread, and posts,
// cross-thread sends and timers still wake the loop while it waits on both, also once the handler has
// ended the watch from inside itself.
TEST(Message, LoopServesAWatchedDescriptorBesideItsQueue) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    constexpr UINT WM_WATCH = WM_USER + 3, WM_TICK = WM_USER + 4;
    std::atomic<int> readable{0}, posts{0}, ticks{0};
    std::atomic<bool> onLoopThread{true};
    std::thread::id loopId;
    std::function<void()> onReadable = [&] {
        char bytes[16];
        const ssize_t n = read(fds[0], bytes, sizeof bytes);
        if (std::this_thread::get_id() != loopId) onLoopThread = false;
        ++readable;
        if (n > 0 && bytes[n - 1] == 'x') SetQueueWaitDescriptor(-1, nullptr);
    };
    LoopThread loop([&](HWND h, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg == WM_WATCH) {
            loopId = std::this_thread::get_id();
            return SetQueueWaitDescriptor(fds[0], onReadable);
        }
        // No timer runs while a post is awaited, as a timer's tick would end the wait all the same.
        if (msg == WM_TICK) return wp ? SetTimer(h, 9, 20, nullptr) : KillTimer(h, 9);
        if (msg == WM_TEST) ++posts;
        if (msg == WM_TIMER && wp == 9) ++ticks;
        return msg == WM_BLOCK ? 42 : 0;
    });
    ASSERT_TRUE(SendMessage(loop.Hwnd(), WM_WATCH, 0, 0));
    auto waitUntil = [](const std::function<bool()>& done) {
        const auto end = Clock::now() + 2s;
        while (!done() && Clock::now() < end) std::this_thread::sleep_for(1ms);
        return done();
    };
    struct Step {
        const char* name;
        const char* write;  // bytes for the descriptor, or nullptr
        int readableAfter;  // runs of the descriptor's handler by then
    };
    const Step steps[] = {
        {"readable descriptor", "a", 1},        {"idle, watching", nullptr, 1},
        {"the handler ends the watch", "x", 2}, {"no longer watched", "b", 2},
        {"idle, not watching", nullptr, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.write) {
            ASSERT_EQ(write(fds[1], step.write, 1), 1);
        }
        EXPECT_TRUE(waitUntil([&] { return readable == step.readableAfter; }));
        const int postsBefore = posts, ticksBefore = ticks;
        ASSERT_TRUE(PostMessage(loop.Hwnd(), WM_TEST, 0, 0));
        EXPECT_TRUE(waitUntil([&] { return posts == postsBefore + 1; }));
        EXPECT_EQ(SendMessage(loop.Hwnd(), WM_BLOCK, 0, 0), 42);
        EXPECT_TRUE(SendMessage(loop.Hwnd(), WM_TICK, 1, 0));
        EXPECT_TRUE(waitUntil([&] { return ticks >= ticksBefore + 2; }));
        EXPECT_TRUE(SendMessage(loop.Hwnd(), WM_TICK, 0, 0));
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(readable.load(), 2);
    EXPECT_TRUE(onLoopThread.load());
    EXPECT_EQ(loop.Quit(3), 3);
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
