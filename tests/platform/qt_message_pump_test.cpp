// The GUI thread's targets under Qt's event loop: sends and posts from a worker thread, timers and a
// quit message all arrive while QCoreApplication::exec runs.
#include "platform/qt/qt_message_pump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/message.h"
#include "platform/sync.h"

namespace {

// Lets one message target on the GUI thread serve a worker that sends, posts, arms a timer and at
// last asks the thread to quit. The handler runs inside exec and leaves its results in locals of
// the test, which are checked only after exec has returned and the worker is joined. Two events
// hold the worker back until each timer has fired three times, so the quit message is its last
// act.
constexpr UINT WM_TEST = WM_USER + 1;
constexpr UINT WM_ORDER = WM_USER + 2;

std::atomic<int> g_procTicks{0};
// Manual reset, so it stays set after the third tick: further ticks change nothing, and a worker
// that starts waiting late still gets through.
CEvent g_ticked(true);
void OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (++g_procTicks >= 3) g_ticked.SetEvent();
}

TEST(QtMessagePump, GuiTargetIsServedByQtsEventLoop) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "qt_message_pump_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CQtMessagePump pump;

    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<bool> allOnGui{true};
    std::vector<int> order;
    std::atomic<int> targetTicks{0};
    CEvent targetTicked(true);
    int quitSignalled = -1;
    QObject::connect(&pump, &CQtMessagePump::quitRequested, [&](int code) { quitSignalled = code; });

    HWND h = CreateMessageTarget([&](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (std::this_thread::get_id() != gui) allOnGui = false;
        switch (msg) {
            case WM_TEST:
                return static_cast<LRESULT>(wp) + 1;
            case WM_ORDER:
                order.push_back(static_cast<int>(wp));
                return 0;
            case WM_TIMER:
                if (wp == 2 && ++targetTicks >= 3) targetTicked.SetEvent();
                return 0;
            default:
                return 0;
        }
    });
    ASSERT_NE(h, nullptr);
    SetTimer(h, 1, 20, OnTimer);
    // Must be read on the GUI thread, because inside the worker the same call would name the
    // worker's own queue.
    const ThreadQueueId guiQueue = CurrentThreadQueueId();

    LRESULT sent = 0;
    std::thread worker([&] {
        // Blocks until the GUI thread has handled it inside exec, and the handler's 41 + 1 comes
        // back as 42.
        sent = SendMessage(h, WM_TEST, 41, 0);
        for (int i = 0; i < 5; ++i) PostMessage(h, WM_ORDER, static_cast<WPARAM>(i), 0);
        SetTimer(h, 2, 15, nullptr);  // armed from another thread: the pump re-arms Qt's timer
        g_ticked.Wait(5000);
        targetTicked.Wait(5000);
        PostThreadMessage(guiQueue, WM_QUIT, 3, 0);
    });
    // Ends a stuck run with -1, so the check for 3 fails instead of the test hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(-1); });
    const int code = QCoreApplication::exec();
    worker.join();

    EXPECT_EQ(code, 3);
    EXPECT_EQ(quitSignalled, 3);
    EXPECT_EQ(sent, 42);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(g_procTicks.load(), 3);
    EXPECT_GE(targetTicks.load(), 3);
    EXPECT_TRUE(allOnGui);
    DestroyWindow(h);
}

}  // namespace
