// CDevPassPortDlg: the "Web Authentication" dialog of "&Authentication...": the web login and port that
// the selected devices' agents are reached with.
#pragma once

#include "app/table_dialog.h"

class CDevPassPortDlg : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_PASSWORD = 1003,
        IDC_HTTP_PORT = 1010,
        IDC_ACCOUNT = 1100,
    };

    explicit CDevPassPortDlg(QWidget* parent = nullptr);

    CString m_strAccount;
    CString m_strPassword;
    // 1 to 65535: a web port outside them reaches no agent.
    UINT m_nHttpPort = 80;
};
