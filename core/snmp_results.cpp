// The batch of worker results: its share of the backlog, and its release when a post is dropped.
#include "core/snmp_results.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

CSnmpResults::Backlog::Backlog() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CSnmpResults::Backlog::~Backlog() {
    if (wakeFd >= 0) close(wakeFd);
}

void CSnmpResults::Backlog::Wake() const {
    if (wakeFd < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
}

CSnmpResults::~CSnmpResults() {
    if (!m_backlog || m_nCounted == 0) return;
    m_backlog->pending -= m_nCounted;
    // The worker checks the count again when woken, so one wake-up per freed batch is enough.
    if (m_backlog->waiting.exchange(false)) m_backlog->Wake();
}

void CSnmpResults::MarkPosted() {
    if (!m_backlog || m_nCounted != 0) return;
    m_nCounted = static_cast<int>(m_entries.size());
    m_backlog->pending += m_nCounted;
}

void CSnmpResults::Free(LPARAM lParam) { delete reinterpret_cast<CSnmpResults*>(lParam); }
