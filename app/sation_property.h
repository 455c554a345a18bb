// CSationProperty: the property dialog of a group or a device, filled by the command; nothing is edited.
#pragma once

#include "app/table_dialog.h"

class CSationProperty : public CTableDialog {
    Q_OBJECT
public:
    enum : UINT {
        IDC_ICON = 1001,
        IDC_NAME = 1076,
        IDC_TYPE = 1077,
        IDC_LOCATION = 1078,
        IDC_CONTENT = 1079,
        IDC_MAP = 1080,
    };

    explicit CSationProperty(QWidget* parent = nullptr);

    // For a device, the text shown in field 1076 in place of the name.
    CString m_strDevice;
    BOOL m_bDevice = FALSE;
    CString m_strContent;
    CString m_strType;
    CString m_strLocation;
    // Shown in field 1076 for a group, and the window title.
    CString m_strName;
    CString m_strMap;

protected:
    void OnInitDialog() override;
};
