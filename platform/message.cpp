// Message targets, per-thread queues, cross-thread sends and timers: the thread message layer that the
// polling engine's hidden target and the GUI thread's targets run on.
#include "platform/message.h"

#include <poll.h>
#include <semaphore.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tick.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shortest timer period; shorter requests would spin the loop.
constexpr std::chrono::milliseconds kMinTimerPeriod{10};
// About what a sleep and a wake-up cost the two threads; a handler that answers within it saves both.
constexpr std::chrono::microseconds kSpinBeforeSleep{3};

struct ThreadQueue;

struct Target {
    std::uintptr_t id = 0;
    WNDPROC proc;
    std::shared_ptr<ThreadQueue> owner;
    bool alive = true;        // guarded by owner->mutex
    bool destroying = false;  // owner thread only
};

// Lives on the waiting sender's stack: the sender does not return before done is set.
struct SendRecord {
    std::shared_ptr<Target> target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<ThreadQueue> sender;
    bool done = false;  // guarded by sender->mutex
    LRESULT result = 0;
};

struct Posted {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPARAM_FREE freeParam;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    Clock::duration period;
    TIMERPROC proc;
    Clock::time_point due;
};

// How a thread waits for its queue: on its semaphore, or polling its wake-up counter beside a descriptor.
enum class Asleep { No, OnSemaphore, OnCounter };

// A thread sleeps only after saying how in `sleeping` under the mutex, so whoever queues work for it
// signals just when it really waits: a busy thread is never signalled, and the sleeper wakes with its
// mutex free (a condition variable hands it back marked contended, which costs every waiter one more
// futex call on unlock).
struct ThreadQueue {
    ThreadQueue() { sem_init(&wakeup, 0, 0); }
    ~ThreadQueue() {
        sem_destroy(&wakeup);
        if (wakeCounter >= 0) close(wakeCounter);
    }
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    ThreadQueueId id = 0;
    std::mutex mutex;
    sem_t wakeup;
    Asleep sleeping = Asleep::No;  // guarded by mutex
    // An eventfd, made with the first watched descriptor and kept for the queue's life.
    int wakeCounter = -1;
    // The descriptor GetMessage also waits on, and what runs when it is readable; this thread's own.
    int watchedFd = -1;
    std::function<void()> onReadable;
    // Counts work queued for this thread; watched without the lock while it spins before sleeping.
    std::atomic<unsigned> queued{0};
    // This thread's own: how many sleeps to take without spinning first, and the next such pause.
    unsigned spinSkip = 0;
    unsigned spinBackoff = 1;
    std::deque<Posted> posted;
    std::deque<SendRecord*> sends;
    std::vector<Timer> timers;
    std::vector<std::shared_ptr<Target>> owned;
    std::function<void()> wake;
    bool quit = false;
    int quitCode = 0;
    bool ended = false;
    UINT_PTR nextThreadTimerId = 0x7F00;
};

// Handles and queue ids come from counters that never go back, so a stale handle never names a new
// target; retired targets leave the table and every lookup of them fails.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Target>> targets;
    std::unordered_map<ThreadQueueId, std::shared_ptr<ThreadQueue>> queues;
    std::uintptr_t nextTarget = 0x10000;
    ThreadQueueId nextQueue = 1;
};

// Never destroyed: thread-exit hooks of late threads may still use it.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

void EndQueue(const std::shared_ptr<ThreadQueue>& q);

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (queue) EndQueue(std::exchange(queue, nullptr));
    }
};

thread_local QueueHolder t_holder;

std::shared_ptr<ThreadQueue> Current() {
    if (!t_holder.queue) {
        auto q = std::make_shared<ThreadQueue>();
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        q->id = reg.nextQueue++;
        reg.queues.emplace(q->id, q);
        t_holder.queue = q;
    }
    return t_holder.queue;
}

bool IsCurrent(const std::shared_ptr<ThreadQueue>& q) { return q && q == t_holder.queue; }

std::shared_ptr<Target> Find(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto it = reg.targets.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == reg.targets.end() ? nullptr : it->second;
}

// Called with q.mutex held after queueing work for q's thread; how that thread must be signalled.
Asleep TakeSleeper(ThreadQueue& q) {
    q.queued.fetch_add(1, std::memory_order_release);
    return std::exchange(q.sleeping, Asleep::No);
}

void Signal(ThreadQueue& q, Asleep sleeper) {
    if (sleeper == Asleep::OnSemaphore) {
        sem_post(&q.wakeup);
    } else if (sleeper == Asleep::OnCounter) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(q.wakeCounter, &one, sizeof one);
    }
}

void Notify(ThreadQueue& q, Asleep sleeper, const std::function<void()>& wake) {
    Signal(q, sleeper);
    if (wake) wake();
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// A short spin before sleeping: when the other side answers within it, neither thread pays for a sleep
// and a wake-up. Called with lock held; true (lock held again) when work came in. A spin that finds
// nothing makes this thread skip spinning for twice as many sleeps as the last time (up to 64), so a
// slow peer costs at most one spin in 64 sleeps.
bool SpinFor(ThreadQueue& q, std::unique_lock<std::mutex>& lock) {
    if (q.spinSkip > 0) {
        --q.spinSkip;
        return false;
    }
    const unsigned seen = q.queued.load(std::memory_order_relaxed);
    lock.unlock();
    const auto end = Clock::now() + kSpinBeforeSleep;
    bool came = false;
    for (;;) {
        for (int i = 0; i < 32 && !came; ++i) {
            CpuRelax();
            came = q.queued.load(std::memory_order_acquire) != seen;
        }
        if (came || Clock::now() >= end) break;
    }
    lock.lock();
    if (came || q.queued.load(std::memory_order_relaxed) != seen) {
        q.spinBackoff = 1;
        return true;
    }
    q.spinSkip = q.spinBackoff;
    q.spinBackoff = std::min(q.spinBackoff * 2, 64u);
    return false;
}

// Polls the wake-up counter and the watched descriptor until either is readable or until due; true when
// the descriptor is.
bool PollBoth(ThreadQueue& q, Clock::time_point due) {
    pollfd fds[2] = {{q.wakeCounter, POLLIN, 0}, {q.watchedFd, POLLIN, 0}};
    timespec ts{};
    const timespec* limit = nullptr;
    if (due != Clock::time_point::max()) {
        const auto ns = std::max<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(due - Clock::now()).count(), 0);
        ts.tv_sec = static_cast<time_t>(ns / 1000000000);
        ts.tv_nsec = static_cast<long>(ns % 1000000000);
        limit = &ts;
    }
    if (ppoll(fds, 2, limit, nullptr) <= 0) return false;
    if (fds[0].revents & POLLIN) {
        std::uint64_t count;
        [[maybe_unused]] ssize_t n = read(q.wakeCounter, &count, sizeof count);
    }
    return (fds[1].revents & POLLIN) != 0;
}

// Sleeps until signalled or until due (Clock::time_point::max() for no limit), and with watch also until
// the watched descriptor is readable, which it then returns true for. Called with lock held on q.mutex,
// which it releases while asleep. A signal that comes after a timeout is left in the semaphore or the
// counter and only makes the next sleep return at once.
bool Sleep(ThreadQueue& q, std::unique_lock<std::mutex>& lock, Clock::time_point due, bool watch) {
    if (SpinFor(q, lock)) return false;
    if (watch && q.watchedFd >= 0) {
        q.sleeping = Asleep::OnCounter;
        lock.unlock();
        const bool readable = PollBoth(q, due);
        lock.lock();
        q.sleeping = Asleep::No;
        return readable;
    }
    q.sleeping = Asleep::OnSemaphore;
    lock.unlock();
    if (due == Clock::time_point::max()) {
        while (sem_wait(&q.wakeup) != 0 && errno == EINTR) {
        }
    } else {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
        timespec ts;
        ts.tv_sec = static_cast<time_t>(ns / 1000000000);
        ts.tv_nsec = static_cast<long>(ns % 1000000000);
        while (sem_clockwait(&q.wakeup, CLOCK_MONOTONIC, &ts) != 0 && errno == EINTR) {
        }
    }
    lock.lock();
    q.sleeping = Asleep::No;
    return false;
}

void Drop(const Posted& p) {
    if (p.freeParam) p.freeParam(p.lParam);
}

// Once done is set the sender may return and its record go, so only the copied queue is used after.
void Complete(SendRecord* rec, LRESULT result) {
    std::shared_ptr<ThreadQueue> sender = rec->sender;
    Asleep sleeper;
    {
        std::lock_guard<std::mutex> lock(sender->mutex);
        rec->result = result;
        rec->done = true;
        sleeper = TakeSleeper(*sender);
    }
    Signal(*sender, sleeper);
}

HWND HandleOf(const Target& t) { return reinterpret_cast<HWND>(t.id); }

// Runs a message another thread sent to one of this thread's targets and releases its sender. Only this
// thread retires its targets, so alive is read here without the lock.
void HandleSend(SendRecord* rec) {
    LRESULT result = 0;
    Target& t = *rec->target;
    if (IsCurrent(t.owner) && t.alive) {
        try {
            result = t.proc(HandleOf(t), rec->message, rec->wParam, rec->lParam);
        } catch (...) {
            Complete(rec, 0);
            throw;
        }
    }
    Complete(rec, result);
}

// Takes the retired target's queued work out under the owner's lock; frees and releases outside it.
void Retire(const std::shared_ptr<Target>& t) {
    auto q = t->owner;
    std::vector<Posted> dropped;
    std::vector<SendRecord*> released;
    const HWND hwnd = reinterpret_cast<HWND>(t->id);
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        t->alive = false;
        for (auto it = q->posted.begin(); it != q->posted.end();) {
            if (it->hwnd == hwnd) {
                dropped.push_back(*it);
                it = q->posted.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = q->sends.begin(); it != q->sends.end();) {
            if ((*it)->target == t) {
                released.push_back(*it);
                it = q->sends.erase(it);
            } else {
                ++it;
            }
        }
        q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(),
                                       [hwnd](const Timer& tm) { return tm.hwnd == hwnd; }),
                        q->timers.end());
        q->owned.erase(std::remove(q->owned.begin(), q->owned.end(), t), q->owned.end());
    }
    {
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        reg.targets.erase(t->id);
    }
    for (const Posted& p : dropped) Drop(p);
    for (SendRecord* rec : released) Complete(rec, 0);
}

void EndQueue(const std::shared_ptr<ThreadQueue>& q) {
    std::deque<Posted> dropped;
    std::deque<SendRecord*> released;
    std::vector<std::shared_ptr<Target>> owned;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->ended = true;
        for (const auto& t : q->owned) t->alive = false;
        dropped.swap(q->posted);
        released.swap(q->sends);
        owned.swap(q->owned);
        q->timers.clear();
        q->wake = nullptr;
        q->watchedFd = -1;
        q->onReadable = nullptr;
    }
    {
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        for (const auto& t : owned) reg.targets.erase(t->id);
        reg.queues.erase(q->id);
    }
    for (const Posted& p : dropped) Drop(p);
    for (SendRecord* rec : released) Complete(rec, 0);
}

enum class Take { Message, Quit, Nothing };

// The order of the framework's queue: sent messages (run here, never returned), posted messages, the
// quit request, then due timers. leaveQuit stops before a quit instead of taking it.
Take TakeMessage(ThreadQueue& q, MSG* msg, bool wait, bool leaveQuit, int* sendsHandled) {
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
        if (!q.sends.empty()) {
            SendRecord* rec = q.sends.front();
            q.sends.pop_front();
            lock.unlock();
            HandleSend(rec);
            if (sendsHandled) ++*sendsHandled;
            lock.lock();
            continue;
        }
        if (!q.posted.empty()) {
            const Posted& p = q.posted.front();
            if (p.message == WM_QUIT && leaveQuit) return Take::Nothing;
            *msg = MSG{p.hwnd, p.message, p.wParam, p.lParam, p.freeParam};
            q.posted.pop_front();
            return msg->message == WM_QUIT ? Take::Quit : Take::Message;
        }
        if (q.quit) {
            if (leaveQuit) return Take::Nothing;
            q.quit = false;
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, nullptr};
            return Take::Quit;
        }
        const auto now = Clock::now();
        Timer* next = nullptr;
        for (Timer& tm : q.timers)
            if (!next || tm.due < next->due) next = &tm;
        if (next && next->due <= now) {
            // Missed periods are not caught up: the next tick is one period from now.
            next->due = now + next->period;
            *msg = MSG{next->hwnd, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->proc), nullptr};
            return Take::Message;
        }
        if (!wait) return Take::Nothing;
        if (Sleep(q, lock, next ? next->due : Clock::time_point::max(), true)) {
            // A copy: the handler may end the watch, which replaces the stored one.
            const std::function<void()> fn = q.onReadable;
            lock.unlock();
            if (fn) fn();
            lock.lock();
        }
    }
}

}  // namespace

HWND CreateMessageTarget(WNDPROC proc) {
    if (!proc) return nullptr;
    auto q = Current();
    auto t = std::make_shared<Target>();
    t->proc = std::move(proc);
    t->owner = q;
    {
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        t->id = reg.nextTarget++;
        reg.targets.emplace(t->id, t);
    }
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->owned.push_back(t);
    }
    const HWND hwnd = reinterpret_cast<HWND>(t->id);
    if (t->proc(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    auto t = Find(hwnd);
    if (!t || !IsCurrent(t->owner) || t->destroying) return FALSE;
    t->destroying = true;
    try {
        t->proc(hwnd, WM_DESTROY, 0, 0);
    } catch (...) {
        Retire(t);
        throw;
    }
    Retire(t);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    auto t = Find(hwnd);
    if (!t) return FALSE;
    std::lock_guard<std::mutex> lock(t->owner->mutex);
    return t->alive ? TRUE : FALSE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LPARAM_FREE freeParam) {
    const Posted p{hwnd, msg, wParam, lParam, freeParam};
    std::shared_ptr<ThreadQueue> q;
    std::shared_ptr<Target> t;
    if (hwnd == nullptr) {
        q = Current();
    } else {
        t = Find(hwnd);
        if (!t) {
            Drop(p);
            return FALSE;
        }
        q = t->owner;
    }
    std::function<void()> wake;
    Asleep sleeper = Asleep::No;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        if (q->ended || (t && !t->alive)) {
            q = nullptr;
        } else {
            q->posted.push_back(p);
            sleeper = TakeSleeper(*q);
            wake = q->wake;
        }
    }
    if (!q) {
        Drop(p);
        return FALSE;
    }
    Notify(*q, sleeper, wake);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto t = Find(hwnd);
    if (!t) return 0;
    auto self = Current();
    auto owner = t->owner;
    if (owner == self) return t->alive ? t->proc(hwnd, msg, wParam, lParam) : 0;

    SendRecord rec{std::move(t), msg, wParam, lParam, self};
    std::function<void()> wake;
    Asleep sleeper;
    {
        std::lock_guard<std::mutex> lock(owner->mutex);
        if (owner->ended || !rec.target->alive) return 0;
        owner->sends.push_back(&rec);
        sleeper = TakeSleeper(*owner);
        wake = owner->wake;
    }
    Notify(*owner, sleeper, wake);

    // While waiting, serve what other threads send to this thread's targets.
    std::unique_lock<std::mutex> lock(self->mutex);
    while (!rec.done) {
        if (!self->sends.empty()) {
            SendRecord* incoming = self->sends.front();
            self->sends.pop_front();
            lock.unlock();
            HandleSend(incoming);
            lock.lock();
            continue;
        }
        Sleep(*self, lock, Clock::time_point::max(), false);
    }
    return rec.result;
}

void PostQuitMessage(int exitCode) {
    auto q = Current();
    std::function<void()> wake;
    Asleep sleeper = Asleep::No;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        q->quit = true;
        q->quitCode = exitCode;
        sleeper = TakeSleeper(*q);
        wake = q->wake;
    }
    Notify(*q, sleeper, wake);
}

ThreadQueueId CurrentThreadQueueId() { return Current()->id; }

BOOL PostThreadMessage(ThreadQueueId thread, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> q;
    {
        Registry& reg = Reg();
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = reg.queues.find(thread);
        if (it == reg.queues.end()) return FALSE;
        q = it->second;
    }
    std::function<void()> wake;
    Asleep sleeper = Asleep::No;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        if (q->ended) return FALSE;
        q->posted.push_back(Posted{nullptr, msg, wParam, lParam, nullptr});
        sleeper = TakeSleeper(*q);
        wake = q->wake;
    }
    Notify(*q, sleeper, wake);
    return TRUE;
}

BOOL GetMessage(MSG* msg) {
    return TakeMessage(*Current(), msg, true, false, nullptr) == Take::Message ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* msg) {
    return TakeMessage(*Current(), msg, false, false, nullptr) == Take::Nothing ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a procedure of a live timer of this thread is called, never an arbitrary lParam.
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        auto q = Current();
        bool live = false;
        {
            std::lock_guard<std::mutex> lock(q->mutex);
            for (const Timer& tm : q->timers)
                if (tm.hwnd == msg->hwnd && tm.id == msg->wParam && tm.proc == proc) live = true;
        }
        if (live) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    auto t = Find(msg->hwnd);
    if (!t || !IsCurrent(t->owner) || !t->alive) {
        if (msg->freeParam) msg->freeParam(msg->lParam);
        return 0;
    }
    return t->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessage(&msg)) DispatchMessage(&msg);
    return static_cast<int>(msg.wParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    std::shared_ptr<ThreadQueue> q;
    std::shared_ptr<Target> t;
    if (hwnd) {
        t = Find(hwnd);
        if (!t) return 0;
        q = t->owner;
    } else {
        q = Current();
    }
    const Clock::duration period =
        std::max<Clock::duration>(std::chrono::milliseconds(elapseMs), kMinTimerPeriod);
    std::function<void()> wake;
    Asleep sleeper = Asleep::No;
    UINT_PTR result = 0;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        if (q->ended || (t && !t->alive)) return 0;
        auto it = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const Timer& tm) { return tm.hwnd == hwnd && tm.id == id; });
        if (!hwnd && it == q->timers.end()) id = q->nextThreadTimerId++;
        const Timer tm{hwnd, id, period, proc, Clock::now() + period};
        if (it != q->timers.end())
            *it = tm;
        else
            q->timers.push_back(tm);
        sleeper = TakeSleeper(*q);
        wake = q->wake;
        result = (hwnd && id == 0) ? 1 : id;
    }
    Notify(*q, sleeper, wake);
    return result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    std::shared_ptr<ThreadQueue> q;
    if (hwnd) {
        auto t = Find(hwnd);
        if (!t) return FALSE;
        q = t->owner;
    } else {
        q = Current();
    }
    std::function<void()> wake;
    Asleep sleeper = Asleep::No;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        auto it = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const Timer& tm) { return tm.hwnd == hwnd && tm.id == id; });
        if (it == q->timers.end()) return FALSE;
        q->timers.erase(it);
        sleeper = TakeSleeper(*q);
        wake = q->wake;
    }
    Notify(*q, sleeper, wake);
    return TRUE;
}

void EndThreadQueue() {
    if (t_holder.queue) EndQueue(std::exchange(t_holder.queue, nullptr));
}

BOOL SetQueueWaitDescriptor(int fd, std::function<void()> onReadable) {
    auto q = Current();
    std::lock_guard<std::mutex> lock(q->mutex);
    if (fd >= 0 && q->wakeCounter < 0) {
        q->wakeCounter = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (q->wakeCounter < 0) return FALSE;
    }
    q->watchedFd = fd < 0 ? -1 : fd;
    q->onReadable = fd < 0 ? nullptr : std::move(onReadable);
    return TRUE;
}

void SetQueueWakeHandler(std::function<void()> fn) {
    auto q = Current();
    std::lock_guard<std::mutex> lock(q->mutex);
    q->wake = std::move(fn);
}

int DrainThreadQueue() {
    auto q = Current();
    size_t budget = 1;
    {
        std::lock_guard<std::mutex> lock(q->mutex);
        budget += q->posted.size() + q->timers.size();
    }
    int handled = 0;
    MSG msg;
    // Bounded by what was queued at the start, so handlers that post again cannot starve the caller's loop.
    for (size_t i = 0; i < budget; ++i) {
        if (TakeMessage(*q, &msg, false, true, &handled) != Take::Message) break;
        DispatchMessage(&msg);
        ++handled;
    }
    return handled;
}

int NextTimerDueMs() {
    auto q = Current();
    std::lock_guard<std::mutex> lock(q->mutex);
    if (q->timers.empty()) return -1;
    auto due = q->timers.front().due;
    for (const Timer& tm : q->timers) due = std::min(due, tm.due);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}
