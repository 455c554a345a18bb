// CSysSetDlg: the "System Options" dialog: community, SNMP port and how the map names devices.
#pragma once

#include "app/table_dialog.h"

class CSysSetDlg : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_NAME_FORMAT = 1004,
        IDC_COMMUNITY = 1100,
        IDC_SNMP_PORT = 1102,
    };

    explicit CSysSetDlg(QWidget* parent = nullptr);

    CString m_strCommunity;
    UINT m_nSnmpPort = 161;
    // 0 "IP or Domain name", 1 "UPS name(Location)". A preset value that is neither shows no entry and,
    // unless the user picks one, comes back as it went in: "nothing chosen" is never handed on as -1.
    int m_nNameFormat = -1;

protected:
    void OnInitDialog() override;
    bool OnCheck() override;

private:
    int m_nPresetFormat = -1;
};
