// Tree-file encoding of the SMS record.
#include "core/sms_sender.h"

// Loading reads fields back in exactly the order they were stored: one DWORD, the A and B strings
// interleaved row by row, then two DWORDs. Changing kRows or that order would misread existing
// tree files.
void CSmsSender::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDWORD(m_dwSms0);
        for (int i = 0; i < kRows; ++i) {
            ar.WriteString(m_strSmsRowA[i]);
            ar.WriteString(m_strSmsRowB[i]);
        }
        ar.WriteDWORD(m_dwSms1);
        ar.WriteDWORD(m_dwSms2);
    } else {
        m_dwSms0 = ar.ReadDWORD();
        for (int i = 0; i < kRows; ++i) {
            m_strSmsRowA[i] = ar.ReadString();
            m_strSmsRowB[i] = ar.ReadString();
        }
        m_dwSms1 = ar.ReadDWORD();
        m_dwSms2 = ar.ReadDWORD();
    }
}
