// The tick counter and wall clock: real sources move, a stepped source replaces both and wraps.
#include "platform/tick.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

TEST(Tick, RealClockMovesInMilliseconds) {
    const DWORD t0 = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const DWORD elapsed = GetTickCount() - t0;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_LE(std::llabs(GetCurrentTime64() - static_cast<std::int64_t>(std::time(nullptr))), 1);
}

TEST(Tick, SteppedSourceReplacesBothClocksAndWraps) {
    CSteppedClock clock(0xFFFFFF00u, 1700000000);
    SetTickSource(&clock);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    EXPECT_EQ(GetCurrentTime64(), 1700000000);
    clock.Advance(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x200u);  // differences survive the wrap
    clock.SetSeconds(4102444800);                     // beyond 2038
    EXPECT_EQ(GetCurrentTime64(), 4102444800);
    SetTickSource(nullptr);
    EXPECT_GT(GetCurrentTime64(), 1700000000);
}

}  // namespace
