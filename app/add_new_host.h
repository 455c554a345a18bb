// CAddNewHost: the "Add UPS" dialog of "Add Dev&ice...": the address or host name, the community and how
// many consecutive addresses to add.
#pragma once

#include "app/table_dialog.h"

class QLineEdit;

class CAddNewHost : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_ADDRESS = 1003,
        IDC_COMMUNITY = 1005,
        IDC_SPIN_COUNT = 1028,
        IDC_3PHASE = 1035,
        IDC_SUBSEQUENT = 1036,
        IDC_DEVICES = 1074,
        IDC_COUNT = 1100,
    };

    explicit CAddNewHost(QWidget* parent = nullptr);

    // The typed address in network byte order after OK; INADDR_NONE when the text is not a dotted address.
    DWORD m_dwIP = 0;
    BOOL m_b3Phase = FALSE;
    CString m_strCommunity;
    // How many consecutive addresses to add: 1 unless "Add subsequent" is set, else 0 to 254.
    UINT m_nCount = 1;
    BOOL m_bSubsequent = FALSE;
    // The address or host name as typed.
    CString m_strAddress;
    // The address to add after OK: m_dwIP for a dotted address, else the first IPv4 address the host name
    // resolved to. The name is looked up once, here, so the command works with what this dialog found.
    DWORD m_dwHostIP = 0;

protected:
    void OnInitDialog() override;
    void OnClicked(UINT id) override;
    void OnBeforeSave() override;
    bool OnCheck() override;

private:
    void EnableCount();
    void StepCount(int step);
    void OnResolved(DWORD ip);

    QLineEdit* m_pCount = nullptr;
    bool m_bResolving = false;
};
