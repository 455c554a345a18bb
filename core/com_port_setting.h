// The serial-port record at the head of the tree file; stored and restored, used by nothing else.
#pragma once

#include "platform/archive.h"
#include "platform/win_types.h"

struct _ComPortSetting {
    void SetDefaults();
    void Serialize(CArchive& ar);

    DWORD m_dwCom1 = 0;
    DWORD m_dwCom2 = 0;
    CString m_strPort = "COM1";
    CString m_strCom;
    DWORD m_dwBaud = 9600;
};
