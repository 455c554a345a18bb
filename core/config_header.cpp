// The configuration header's defaults and its record in the tree file.
#include "core/config_header.h"

// Resets the header by assigning a fresh object, so each field, the nested serial-port record
// included, returns to its initializer in the class.
void _UPSConfigHeader::SetDefaults() { *this = _UPSConfigHeader(); }

// Fields go by position alone, so both branches must keep the same order and widths; the
// serial-port record comes first either way.
void _UPSConfigHeader::Serialize(CArchive& ar) {
    m_ComPort.Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteString(m_strTag);
        ar.WriteDWORD(m_dwReserved1);
        ar.WriteDWORD(m_dwReserved2);
        ar.WriteString(m_strCommunity);
        ar.WriteDWORD(m_dwReserved3);
        ar.WriteDWORD(m_dwTrapPort);
        ar.WriteWORD(m_wSnmpPort);
        ar.WriteWORD(m_wDisplayMode);
        ar.WriteDWORD(m_dwReserved4);
        ar.WriteDWORD(m_dwReserved5);
        ar.WriteDWORD(m_dwReserved6);
        // An interval of 180000 with the flag set is stored as 360001 and splits back into 180000
        // and 1. The shift drops the top bit, so the interval must stay below 2^31.
        ar.WriteDWORD(m_dwInterval << 1 | (m_bTrapV2c ? 1u : 0u));
    } else {
        m_strTag = ar.ReadString();
        m_dwReserved1 = ar.ReadDWORD();
        m_dwReserved2 = ar.ReadDWORD();
        m_strCommunity = ar.ReadString();
        m_dwReserved3 = ar.ReadDWORD();
        m_dwTrapPort = ar.ReadDWORD();
        m_wSnmpPort = ar.ReadWORD();
        m_wDisplayMode = ar.ReadWORD();
        m_dwReserved4 = ar.ReadDWORD();
        m_dwReserved5 = ar.ReadDWORD();
        m_dwReserved6 = ar.ReadDWORD();
        const DWORD packed = ar.ReadDWORD();
        m_bTrapV2c = packed & 1;
        m_dwInterval = packed >> 1;
    }
}
