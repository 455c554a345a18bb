// The bodies of the device list's commands (finding, adding, deleting, opening and configuring devices
// and groups), whichever menu, key, toolbar button or pop-up gives them, and the enable rules they share.
#pragma once

#include "platform/win_types.h"

class CLanterwickDoc;
class CLanterwickView;

class CDeviceCommands {
public:
    // When a command may run; evaluated from the list's selection and the group tree's current item.
    enum EnableRule {
        RULE_ALWAYS,
        RULE_NEED_SELECTION,  // a row is selected
        RULE_CHANGE_MAP,      // no row selected, or exactly one and it is a group
        RULE_NOT_ROOT_ITEM,   // the group tree's current item is not the root
    };

    CDeviceCommands(CLanterwickDoc& doc, CLanterwickView& view);
    CDeviceCommands(const CDeviceCommands&) = delete;
    CDeviceCommands& operator=(const CDeviceCommands&) = delete;

    BOOL IsRuleMet(EnableRule rule) const;

    // The commands, each a body of its own; those not built yet do nothing.
    void OnEnumerateDevice();
    void OnAddGroup();
    void OnAddDevice();
    void OnDelete();
    void OnBrowseDevice();
    void OnDeleteGroup();
    void OnRename();
    void OnChangeMap();
    void OnGroupProperty();
    void OnProperty();
    void OnAuthentication();
    void OnSettings();
    void OnSystemOptions();

private:
    CLanterwickDoc& m_doc;
    CLanterwickView& m_view;
};
