// Prints the cost of the platform layer's hot paths: cross-thread sends, posts and text conversion.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/message.h"
#include "platform/sync.h"
#include "platform/text.h"

namespace {

using Clock = std::chrono::steady_clock;

// The count divides a floating-point nanosecond total, so fractions survive: 1 s over 200,000
// calls gives 5000 ns.
double NsPer(Clock::duration d, int n) { return std::chrono::duration<double, std::nano>(d).count() / n; }

}  // namespace

int main() {
    constexpr UINT WM_BENCH = WM_USER + 1;
    constexpr int kSends = 200000;
    constexpr int kPosts = 1000000;
    int received = 0;
    CEvent ready(true);
    // The loop thread writes the target and queue id before it signals the event, and this thread
    // reads them only after the wait.
    HWND target = nullptr;
    ThreadQueueId loopQueue = 0;
    std::thread loop([&] {
        target = CreateMessageTarget([&](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
            if (msg == WM_BENCH) ++received;
            return static_cast<LRESULT>(wp);
        });
        loopQueue = CurrentThreadQueueId();
        ready.SetEvent();
        RunMessageLoop();
    });
    ready.Wait();

    auto t0 = Clock::now();
    // Each send blocks until the handler returns, so one message is in flight at a time.
    for (int i = 0; i < kSends; ++i) SendMessage(target, WM_BENCH, static_cast<WPARAM>(i), 0);
    std::printf("cross-thread SendMessage round trip: %.0f ns\n", NsPer(Clock::now() - t0, kSends));

    t0 = Clock::now();
    for (int i = 0; i < kPosts; ++i) PostMessage(target, WM_BENCH, 0, 0);
    PostThreadMessage(loopQueue, WM_QUIT, 0, 0);  // queued behind every post
    // Joining before the clock is read includes the handling in the time, and makes the loop
    // thread's last count visible here.
    loop.join();
    // The counter also holds the earlier sends: 1,200,000 less 200,000 leaves the posts.
    std::printf("PostMessage to another thread, posted and handled: %.0f ns per message (%d handled)\n",
                NsPer(Clock::now() - t0, kPosts), received - kSends);

    constexpr int kConversions = 200000;
    const CString ascii = "UPS-Agent 192.168.1.20 Room 4";
    // The literal is split after \xDF because the following "e" would otherwise be read as another
    // hex digit.
    const CString latin =
        "Caf\xE9 Stra\xDF"
        "e 12, Z\xFCrich";
    for (const CString* s : {&ascii, &latin}) {
        t0 = Clock::now();
        // This sums the output of all the conversions, not of one.
        size_t bytes = 0;
        for (int i = 0; i < kConversions; ++i) bytes += text::AnsiToUtf8(*s).size();
        std::printf("AnsiToUtf8 of %zu bytes (%s): %.0f ns (%zu bytes out)\n", s->size(),
                    s == &ascii ? "ASCII" : "Latin-1", NsPer(Clock::now() - t0, kConversions), bytes);
    }
    return 0;
}
