// Events on a condition variable: auto-reset events wake one waiter and reset, manual ones stay set;
// and the check that no lock is held where a modal loop starts.
#include "platform/sync.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <cstdio>

CEvent::CEvent(bool manualReset, bool initialState) : m_manual(manualReset), m_signalled(initialState) {}

void CEvent::SetEvent() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signalled = true;
    }
    if (m_manual)
        m_cv.notify_all();
    else
        m_cv.notify_one();
}

void CEvent::ResetEvent() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

DWORD CEvent::Wait(DWORD ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto signalled = [this] { return m_signalled; };
    if (ms == INFINITE)
        m_cv.wait(lock, signalled);
    else if (!m_cv.wait_for(lock, std::chrono::milliseconds(ms), signalled))
        return WAIT_TIMEOUT;
    if (!m_manual) m_signalled = false;
    return WAIT_OBJECT_0;
}

namespace {
std::atomic<unsigned> g_nLockHeldAtModal{0};
}  // namespace

void CheckNoLockHeld(const char* what) {
    const int held = CCriticalSection::HeldByThisThread();
    if (held == 0) return;
    ++g_nLockHeldAtModal;
    std::fprintf(stderr, "%s opens while this thread holds %d lock(s)\n", what, held);
    assert(held == 0 && "no lock may be held where a modal loop starts");
}

unsigned LockHeldAtModalCount() { return g_nLockHeldAtModal.load(); }
