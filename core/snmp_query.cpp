// SNMP access record of a device, its tree-file encoding and the start-delay rule.
#include "core/snmp_query.h"

#include "platform/tick.h"

// Counts constructed queries across the process and uses that count to spread polling starts, both
// for StartPhase callers and for records loaded from the tree file.
std::atomic<unsigned> CSnmpQuery::s_nInstances{0};

CSnmpQuery::CSnmpQuery() : m_tLastReply(GetCurrentTime64()) { s_nInstances.fetch_add(1); }

int CSnmpQuery::StartPhase(DWORD dwInterval) {
    // Whole seconds: 180000 ms gives 180, so an instance count of 185 yields a delay of 5.
    const unsigned seconds = dwInterval / 1000;
    // Also keeps the modulo below from dividing by zero.
    if (seconds == 0) return 0;
    return static_cast<int>(GetInstanceCount() % seconds);
}

void CSnmpQuery::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDWORD(m_dwIP);
        ar.WriteString(m_strCommunity);
        ar.WriteString(m_strAddress);
        ar.WriteString(m_strHostName);
        ar.WriteWORD(m_wPort);
        ar.WriteWORD(m_wDisplayMode);
        ar.WriteDWORD(m_dwTrapPort);
        ar.WriteDWORD(m_dwLastPoll);
        ar.WriteDWORD(m_dwInterval);
        ar.WriteInt(m_bUseHostName);
    } else {
        m_dwIP = ar.ReadDWORD();
        m_strCommunity = ar.ReadString();
        m_strAddress = ar.ReadString();
        m_strHostName = ar.ReadString();
        m_wPort = ar.ReadWORD();
        m_wDisplayMode = ar.ReadWORD();
        m_dwTrapPort = ar.ReadDWORD();
        m_dwLastPoll = ar.ReadDWORD();
        m_dwInterval = ar.ReadDWORD();
        m_bUseHostName = ar.ReadInt();
        // The phase is not stored; it comes from the current instance count, so it can differ
        // between runs.
        m_nPhase = StartPhase(m_dwInterval);
    }
    m_tLastReply = GetCurrentTime64();
}
