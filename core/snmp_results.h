// The replies and traps that the SNMP worker hands to its notify window in one post, in the order it
// read them, and the count of posted results not yet handled that the worker keeps bounded.
#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "core/oid_struct.h"
#include "platform/win_types.h"

class CSnmpResults {
public:
    struct Entry {
        WPARAM code;  // SNMPRES_REPLY or SNMPRES_TRAP
        std::unique_ptr<COIDMib> list;
    };

    // Shared by the worker and its batches, which may outlive the engine in a receiver's queue.
    struct Backlog {
        Backlog();
        ~Backlog();
        Backlog(const Backlog&) = delete;
        Backlog& operator=(const Backlog&) = delete;
        void Wake() const;

        // Results posted and not yet freed by their receiver.
        std::atomic<int> pending{0};
        // Set by the worker while it waits for the receiver to catch up.
        std::atomic<bool> waiting{false};
        // An eventfd: the worker's wake-up counter; -1 when none could be made.
        int wakeFd;
    };

    CSnmpResults() = default;
    explicit CSnmpResults(std::shared_ptr<Backlog> backlog) : m_backlog(std::move(backlog)) {}
    ~CSnmpResults();
    CSnmpResults(const CSnmpResults&) = delete;
    CSnmpResults& operator=(const CSnmpResults&) = delete;

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    void Add(WPARAM code, std::unique_ptr<COIDMib> list) { m_entries.push_back({code, std::move(list)}); }
    // Counts the results as pending until the batch is freed; called just before it is posted.
    void MarkPosted();

    // The free function of a posted batch that never reaches its target.
    static void Free(LPARAM lParam);
    // Takes a received batch over: fn(code, list) for each result in order, each list valid during its
    // call, then the batch is freed.
    template <class Fn>
    static void Take(LPARAM lParam, Fn&& fn) {
        std::unique_ptr<CSnmpResults> batch(reinterpret_cast<CSnmpResults*>(lParam));
        if (!batch) return;
        for (Entry& e : batch->m_entries) fn(e.code, e.list.get());
    }

    std::vector<Entry> m_entries;

private:
    std::shared_ptr<Backlog> m_backlog;
    int m_nCounted = 0;
};
