// The device list's commands as the command table runs them, and the enable rules the table gives each
// command; the device commands carry the bodies and say when a rule is met.
#pragma once

#include "platform/win_types.h"

class CTreeNode;

class CListCommands {
public:
    // When a command may run; evaluated from the list's selection and the group tree's current item.
    enum EnableRule {
        RULE_ALWAYS,
        RULE_NEED_SELECTION,  // a row is selected
        RULE_CHANGE_MAP,      // no row selected, or exactly one and it is a group
        RULE_NOT_ROOT_ITEM,   // the group tree's current item is not the root
    };

    virtual BOOL IsRuleMet(EnableRule rule) const = 0;
    // The rule with only pNode selected, or none when it is null; the group tree's item as it is.
    virtual BOOL IsRuleMetFor(EnableRule rule, const CTreeNode* pNode) const = 0;

    virtual void OnEnumerateDevice() = 0;
    virtual void OnAddGroup() = 0;
    virtual void OnAddDevice() = 0;
    virtual void OnDelete() = 0;
    virtual void OnBrowseDevice() = 0;
    virtual void OnDeleteGroup() = 0;
    virtual void OnRename() = 0;
    virtual void OnChangeMap() = 0;
    virtual void OnGroupProperty() = 0;
    virtual void OnProperty() = 0;
    virtual void OnAuthentication() = 0;
    virtual void OnSettings() = 0;
    virtual void OnSystemOptions() = 0;

protected:
    ~CListCommands() = default;
};
