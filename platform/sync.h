// Re-entrant locks and events in the shape the program's code expects of them.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/win_types.h"

// Re-entrant, like the framework's critical section: a thread may take it again while holding it.
// Usable with std::lock_guard / std::unique_lock.
class CCriticalSection {
public:
    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

using CSingleLock = std::lock_guard<CCriticalSection>;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;

class CEvent {
public:
    explicit CEvent(bool manualReset = false, bool initialState = false);
    void SetEvent();
    void ResetEvent();
    // WAIT_OBJECT_0 when signalled within ms (INFINITE waits for ever), else WAIT_TIMEOUT. An auto-reset
    // event is reset by the wait that sees it.
    DWORD Wait(DWORD ms = INFINITE);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_manual;
    bool m_signalled;
};
