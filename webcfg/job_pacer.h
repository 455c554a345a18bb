// CJobPacer: the settings job's pauses and its stop signal. A stop ends every pause at once and makes a
// descriptor readable, so socket waits of the login test end at once too.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/win_types.h"

class CJobPacer {
public:
    CJobPacer();
    virtual ~CJobPacer();
    CJobPacer(const CJobPacer&) = delete;
    CJobPacer& operator=(const CJobPacer&) = delete;

    // Waits ms milliseconds on the steady clock; false, at once, when the job is being stopped.
    virtual bool Pause(DWORD ms);

    void Stop();
    bool Stopped() const { return m_bStopped.load(); }
    // Readable once Stop() has been called; -1 when no descriptor could be made.
    int StopFd() const { return m_nStopFd; }

private:
    std::atomic<bool> m_bStopped{false};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_nStopFd = -1;
};
