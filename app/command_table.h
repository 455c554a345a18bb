// The program's commands as one table of id, handler and enable rule: it makes each command's action
// once (text, accelerator, check mark), runs a command only when its rule allows, and brings every
// action's enabled state up to date when the selection or the current group changes.
#pragma once

#include <QHash>
#include <QString>

#include "app/command_runner.h"
#include "app/list_commands.h"
#include "platform/win_types.h"

class QAction;
class QWidget;

// The window's own commands, as the table runs them; the main frame gives them.
class CFrameCommands {
public:
    virtual void OnLargeIcons() = 0;
    virtual void OnSmallIcons() = 0;
    virtual void OnMapBackground() = 0;
    virtual void OnViewButton() = 0;
    virtual void OnGroupButton() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnAppAbout() = 0;
    // Every action's enabled state and check mark, as before a menu opens.
    virtual void UpdateCommandUI() = 0;

protected:
    ~CFrameCommands() = default;
};

class CCommandTable : public CCommandRunner {
    Q_OBJECT
public:
    // One command: the frame's or the device list's handler (exactly one is set) and its rule.
    struct Row {
        UINT id;
        void (CListCommands::*onDevice)();
        void (CFrameCommands::*onFrame)();
        CListCommands::EnableRule rule;
        bool bCheckable;
    };

    // The actions belong to window, which also takes their keys.
    CCommandTable(QWidget& window, CFrameCommands& frame, CListCommands& commands);

    // The action of a command, made on the first call with that text; the main menu, the toolbar and the
    // frame's pop-ups share it. Ids not in the table get an action that does nothing.
    QAction* MakeAction(UINT id, const QString& text);
    QAction* Action(UINT id) const override { return m_actions.value(id, nullptr); }
    // An action for a pop-up whose item text is its own: the same handler and rule, owned by owner.
    QAction* MakePopupAction(UINT id, const QString& text, QObject* owner);

    BOOL IsEnabled(UINT id) const override;
    BOOL IsEnabledFor(UINT id, const CTreeNode* pNode) const override;
    // Runs the command when its rule allows; a command the table does not know does nothing.
    void Run(UINT id) override;
    // Every action's enabled state from its rule.
    void UpdateStates();
    // The window's refresh of its actions: enabled states and check marks.
    void UpdateCommandUI() override { m_frame.UpdateCommandUI(); }

    static const Row* FindRow(UINT id);
    // The window the actions belong to.
    QWidget& Window() const { return m_window; }

private:
    QWidget& m_window;
    CFrameCommands& m_frame;
    CListCommands& m_commands;
    QHash<UINT, QAction*> m_actions;
};
