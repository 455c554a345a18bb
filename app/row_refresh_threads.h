// The short worker threads that have a list row's icon tested again. A worker touches no widget, node or
// record: it only posts the row's node id with the list generation it was started for, and the GUI thread
// acts on it only while that generation is still the current one.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win_types.h"

class CRowRefreshThreads {
public:
    // Runs on the worker: hands (node id, generation) to the GUI thread, typically by PostMessage.
    using PostFn = std::function<void(DWORD dwNodeId, unsigned nGeneration)>;

    CRowRefreshThreads() = default;
    ~CRowRefreshThreads();
    CRowRefreshThreads(const CRowRefreshThreads&) = delete;
    CRowRefreshThreads& operator=(const CRowRefreshThreads&) = delete;

    // Starts a worker for the row of that node in the current generation; workers that have finished
    // are joined first, so the list holds only running ones.
    void Start(DWORD dwNodeId, const PostFn& post);
    // The list is rebuilt: workers still running are retired (their posts no longer match) and none is
    // waited for.
    void Retire();
    unsigned Generation() const { return m_nGeneration.load(); }
    bool IsCurrent(unsigned nGeneration) const { return nGeneration == m_nGeneration.load(); }
    // Joins the workers that have finished.
    void Reap();
    // Joins every worker; called at shut-down before the tree is freed.
    void JoinAll();
    size_t Count();

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> bDone{false};
    };

    std::mutex m_mutex;  // guards m_workers; never held while a worker is joined that might wait on it
    std::list<std::unique_ptr<Worker>> m_workers;
    std::atomic<unsigned> m_nGeneration{0};
};
