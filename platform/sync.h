// Re-entrant locks and events in the shape the program's code expects of them.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/win_types.h"

// Re-entrant, like the framework's critical section: a thread may take it again while holding it.
// Usable with std::lock_guard / std::unique_lock. Each thread counts what it holds and has taken, so
// the program can check that no lock is held where a modal loop starts.
class CCriticalSection {
public:
    void Lock() { lock(); }
    void Unlock() { unlock(); }
    void lock() {
        m_mutex.lock();
        Taken();
    }
    void unlock() {
        --s_nHeld;
        m_mutex.unlock();
    }
    bool try_lock() {
        if (!m_mutex.try_lock()) return false;
        Taken();
        return true;
    }

    // Critical sections the calling thread holds now (each re-entry counts), and has taken since it
    // started.
    static int HeldByThisThread() { return s_nHeld; }
    static unsigned long TakenByThisThread() { return s_nTaken; }

private:
    static void Taken() {
        ++s_nHeld;
        ++s_nTaken;
    }

    std::recursive_mutex m_mutex;
    static inline thread_local int s_nHeld = 0;
    static inline thread_local unsigned long s_nTaken = 0;
};

// Where a modal box, dialog or menu is about to run its own loop: holding a lock there stalls the polling
// thread and the SNMP worker behind it for as long as the user takes. Reports such a place on stderr
// (with what) and counts it; a build with assertions stops there.
void CheckNoLockHeld(const char* what);
// The places CheckNoLockHeld has found in this process.
unsigned LockHeldAtModalCount();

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
