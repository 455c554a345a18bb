// The agent's SMS notification settings of one device as the tree file keeps them; nothing is sent.
#pragma once

#include "platform/archive.h"
#include "platform/win_types.h"

class CSmsSender {
public:
    static constexpr int kRows = 11;

    CSmsSender() = default;
    virtual ~CSmsSender() = default;

    // m_dwIP is not part of the stored record.
    virtual void Serialize(CArchive& ar);

    DWORD m_dwSms0 = 0;
    DWORD m_dwIP = 0;
    CString m_strSmsRowA[kRows];
    CString m_strSmsRowB[kRows];
    DWORD m_dwSms1 = 0;
    DWORD m_dwSms2 = 0;
};
