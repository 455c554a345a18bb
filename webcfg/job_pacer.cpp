// Interruptible pauses on a condition variable, with an eventfd that reports the stop to poll().
#include "webcfg/job_pacer.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

CJobPacer::CJobPacer() : m_nStopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CJobPacer::~CJobPacer() {
    if (m_nStopFd >= 0) ::close(m_nStopFd);
}

bool CJobPacer::Pause(DWORD ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStopped.load(); });
}

void CJobPacer::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopped = true;
    }
    m_cv.notify_all();
    if (m_nStopFd >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(m_nStopFd, &one, sizeof one);
    }
}
