// The agent's e-mail notification settings of one device as the tree file keeps them; nothing is sent.
#pragma once

#include "platform/archive.h"
#include "platform/win_types.h"

class CEmailSender {
public:
    static constexpr int kRows = 11;

    CEmailSender() = default;
    virtual ~CEmailSender() = default;

    virtual void Serialize(CArchive& ar);

    DWORD m_dwIP = 0;
    CString m_strMail0;
    CString m_strMailRowA[kRows];
    CString m_strMailRowB[kRows];
    CString m_strMail1;
    CString m_strMail2;
    CString m_strMail3;
    DWORD m_dwMail1 = 0;
    DWORD m_dwMail2 = 0;
    CString m_strMail4;
    DWORD m_dwMail3 = 0;
    DWORD m_dwMail4 = 0;
    CString m_strMailRowC[kRows];
};
