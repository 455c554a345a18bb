// CAddNewSation: the "Add UPS Group" dialog of "&Add Group...": the new group's name and map picture.
#pragma once

#include "app/table_dialog.h"
#include "platform/sync.h"

class CCAllNodeList;

class CAddNewSation : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_NAME = 1005,
        IDC_BROWSE = 1030,
        IDC_MAP = 1035,
        IDC_MAP_FILE = 1100,
    };

    explicit CAddNewSation(QWidget* parent = nullptr);

    // Every node of the tree, groups and devices, whose names the new name must differ from; m_pMsgLock,
    // when set, is the lock under which the list may be read (devices found meanwhile join it).
    CCAllNodeList* m_pAllNodes = nullptr;
    CCriticalSection* m_pMsgLock = nullptr;
    CString m_strName;
    BOOL m_bMap = FALSE;
    // Taken by the command only when m_bMap is set.
    CString m_strMapFile;

protected:
    void OnInitDialog() override;
    void OnClicked(UINT id) override;
    bool OnCheck() override;

private:
    bool NameExists(const CString& name) const;
};
