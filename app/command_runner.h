// What a window part's context menu takes from the command table: a command's shared action, whether its
// rule lets it run, and running it. The table gives it, so the part reaches nothing above itself.
#pragma once

#include <QObject>

#include "platform/win_types.h"

class CTreeNode;
class QAction;

class CCommandRunner : public QObject {
public:
    using QObject::QObject;

    // The action the main menu and the toolbar share; null when none was made for that id.
    virtual QAction* Action(UINT id) const = 0;
    virtual BOOL IsEnabled(UINT id) const = 0;
    // As IsEnabled with only pNode selected, or none when it is null: for a menu that selects so before
    // it runs the command.
    virtual BOOL IsEnabledFor(UINT id, const CTreeNode* pNode) const = 0;
    // Runs the command when its rule allows.
    virtual void Run(UINT id) = 0;
    // Every action's enabled state and check mark, as before a menu opens.
    virtual void UpdateCommandUI() = 0;
};
