// The 32-bit millisecond tick counter and the wall clock, behind a source that tests replace.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win_types.h"

class ITickSource {
public:
    virtual ~ITickSource() = default;
    // Milliseconds, wrapping at 2^32.
    virtual DWORD Ticks() = 0;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t Seconds() = 0;
};

// Milliseconds since an arbitrary start, wrapping at 2^32, from a steady clock (or the test's source).
DWORD GetTickCount();
// Current time in seconds since 1970 (or the test's source).
std::int64_t GetCurrentTime64();

// Replaces the clock for the whole process; nullptr restores the real one. The source must outlive its use.
void SetTickSource(ITickSource* src);

// A clock that only moves when a test moves it.
class CSteppedClock : public ITickSource {
public:
    explicit CSteppedClock(DWORD ticks = 0, std::int64_t seconds = 1700000000)
        : m_ticks(ticks), m_seconds(seconds) {}
    DWORD Ticks() override { return m_ticks; }
    std::int64_t Seconds() override { return m_seconds; }
    void Advance(DWORD ms) {
        m_ticks += ms;
        m_seconds += ms / 1000;
    }
    void SetTicks(DWORD t) { m_ticks = t; }
    void SetSeconds(std::int64_t s) { m_seconds = s; }

private:
    std::atomic<DWORD> m_ticks;
    std::atomic<std::int64_t> m_seconds;
};
