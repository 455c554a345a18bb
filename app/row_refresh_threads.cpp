// Row-refresh workers: started by the GUI thread, each posts once and ends.
#include "app/row_refresh_threads.h"

// Keeps short posting threads until they can be joined. Start lists a worker and launches its
// thread, which posts and then sets its done flag. Reap, run at each Start, and JoinAll first move
// workers out of the list under the lock and join them after releasing it.
CRowRefreshThreads::~CRowRefreshThreads() { JoinAll(); }

void CRowRefreshThreads::Start(DWORD dwNodeId, const PostFn& post) {
    Reap();
    auto w = std::make_unique<Worker>();
    Worker* p = w.get();
    // Fixed before the thread runs: a worker started in generation 3 still posts 3 after Retire
    // moves to 4, so IsCurrent rejects it.
    const unsigned gen = m_nGeneration.load();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workers.push_back(std::move(w));
    }
    p->thread = std::thread([p, post, dwNodeId, gen] {
        if (post) post(dwNodeId, gen);
        p->bDone.store(true);
    });
}

void CRowRefreshThreads::Retire() { m_nGeneration.fetch_add(1); }

void CRowRefreshThreads::Reap() {
    std::list<std::unique_ptr<Worker>> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            if ((*it)->bDone.load() && (*it)->thread.joinable()) {
                done.push_back(std::move(*it));
                it = m_workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& w : done) w->thread.join();
}

void CRowRefreshThreads::JoinAll() {
    Retire();
    std::list<std::unique_ptr<Worker>> all;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        all.swap(m_workers);
    }
    for (auto& w : all)
        if (w->thread.joinable()) w->thread.join();
}

size_t CRowRefreshThreads::Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_workers.size();
}
