// CAddNewSation: the "Add UPS Group" dialog of "&Add Group...": the new group's name and map picture.
#pragma once

#include "app/table_dialog.h"
class CDeviceTree;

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

    // The tree whose nodes, groups and devices, the new name must differ from; read under its guard
    // (devices found meanwhile join it).
    CDeviceTree* m_pTree = nullptr;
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
