// The replies and traps that the SNMP worker hands to its notify window in one post, in the order it
// read them.
#pragma once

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

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    void Add(WPARAM code, std::unique_ptr<COIDMib> list) { m_entries.push_back({code, std::move(list)}); }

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
};
