// The process-wide clock: a steady millisecond counter and the wall clock, or a source a test installs.
#include "platform/tick.h"

#include <chrono>
#include <ctime>

namespace {

std::atomic<ITickSource*> g_source{nullptr};

}  // namespace

DWORD GetTickCount() {
    if (ITickSource* src = g_source.load(std::memory_order_acquire)) return src->Ticks();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms.count()));
}

std::int64_t GetCurrentTime64() {
    if (ITickSource* src = g_source.load(std::memory_order_acquire)) return src->Seconds();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SetTickSource(ITickSource* src) { g_source.store(src, std::memory_order_release); }
