// How one device is reached by SNMP and when it is polled: address, community, ports, interval, start delay.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/archive.h"
#include "platform/win_types.h"

class CSnmpQuery {
public:
    static constexpr DWORD kDefaultInterval = 180000;

    CSnmpQuery();
    virtual ~CSnmpQuery() = default;

    // The SNMP access record of the tree file. Loading also gives the device its start delay and counts
    // the load as a reply; storing counts the save as a reply (the watchdog measures silence from it).
    void Serialize(CArchive& ar);

    int SetBroadcast() {
        m_bBroadcast = TRUE;
        return 0;
    }
    BOOL IsBroadcast() const { return m_bBroadcast; }

    // Number of queries constructed so far in this run; never goes down.
    static unsigned GetInstanceCount() { return s_nInstances.load(); }
    // Start delay in timer ticks for a device polled every dwInterval ms: the instance count modulo the
    // interval in whole seconds, so devices made one after another start on different seconds. An
    // interval below one second (only a damaged file holds one) gives no delay.
    static int StartPhase(DWORD dwInterval);

    int m_nQuickTicks = 0;
    DWORD m_dwIP = 0;  // network byte order, as inet_addr gives it
    CString m_strCommunity = "vormed";
    CString m_strAddress = "255.255.255.255";
    WORD m_wPort = 161;
    DWORD m_dwTrapPort = 162;
    int m_nPhase = 0;
    DWORD m_dwLastPoll = 0;
    DWORD m_dwInterval = kDefaultInterval;
    BOOL m_bUseHostName = FALSE;
    CString m_strHostName;
    std::int64_t m_tLastReply;  // seconds since 1970
    WORD m_wDisplayMode = 0;
    BOOL m_bBroadcast = FALSE;

private:
    static std::atomic<unsigned> s_nInstances;
};
