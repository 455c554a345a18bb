// CChangeStationMap: the "Backgroung Map" dialog of "&Change Map...": the group's map picture path.
#pragma once

#include "app/table_dialog.h"

class CChangeStationMap : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_MAP_PATH = 1003,
        IDC_BROWSE = 1030,
        IDC_GROUP_NAME = 1076,
    };

    explicit CChangeStationMap(QWidget* parent = nullptr);

    // The chosen file's name without its folder, set by "&Browse...".
    CString m_strFileName;
    CString m_strMapPath;
    // Shown only.
    CString m_strGroupName;

protected:
    void OnInitDialog() override;
    void OnClicked(UINT id) override;
};
