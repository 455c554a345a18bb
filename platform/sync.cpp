// Events on a condition variable: auto-reset events wake one waiter and reset, manual ones stay set.
#include "platform/sync.h"

#include <chrono>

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
