// The serial-port record and its place at the head of the tree file.
#include "core/com_port_setting.h"

void _ComPortSetting::SetDefaults() { *this = _ComPortSetting(); }

void _ComPortSetting::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDWORD(m_dwCom1);
        ar.WriteDWORD(m_dwCom2);
        ar.WriteString(m_strPort);
        ar.WriteString(m_strCom);
        ar.WriteDWORD(m_dwBaud);
    } else {
        m_dwCom1 = ar.ReadDWORD();
        m_dwCom2 = ar.ReadDWORD();
        m_strPort = ar.ReadString();
        m_strCom = ar.ReadString();
        m_dwBaud = ar.ReadDWORD();
    }
}
