// The command table and the actions made from it.
#include "app/command_table.h"

#include <QAction>
#include <QWidget>

#include "res/app_resources.h"
#include "res/resource.h"

namespace {

using DC = CListCommands;
using MF = CFrameCommands;

// clang-format off
const CCommandTable::Row kCommands[] = {
    // id                    device-list handler      frame handler           enable rule              checkable
    {ID_ENUMERATE_DEVICE,    &DC::OnEnumerateDevice,  nullptr,                DC::RULE_ALWAYS,         false},
    {ID_ADD_GROUP,           &DC::OnAddGroup,         nullptr,                DC::RULE_ALWAYS,         false},
    {ID_ADD_DEVICE,          &DC::OnAddDevice,        nullptr,                DC::RULE_ALWAYS,         false},
    {ID_DELETE,              &DC::OnDelete,           nullptr,                DC::RULE_NEED_SELECTION, false},
    {ID_BROWSE_DEVICE,       &DC::OnBrowseDevice,     nullptr,                DC::RULE_NEED_SELECTION, false},
    {ID_DELETE_GROUP,        &DC::OnDeleteGroup,      nullptr,                DC::RULE_NOT_ROOT_ITEM,  false},
    {ID_RENAME,              &DC::OnRename,           nullptr,                DC::RULE_ALWAYS,         false},
    {ID_CHANGE_MAP,          &DC::OnChangeMap,        nullptr,                DC::RULE_CHANGE_MAP,     false},
    {ID_GROUP_PROPERTY,      &DC::OnGroupProperty,    nullptr,                DC::RULE_ALWAYS,         false},
    {ID_PROPERTY,            &DC::OnProperty,         nullptr,                DC::RULE_ALWAYS,         false},
    {ID_AUTHENTICATION,      &DC::OnAuthentication,   nullptr,                DC::RULE_NEED_SELECTION, false},
    {ID_SETTINGS,            &DC::OnSettings,         nullptr,                DC::RULE_NEED_SELECTION, false},
    {ID_SYSTEM_OPTIONS,      &DC::OnSystemOptions,    nullptr,                DC::RULE_ALWAYS,         false},
    {ID_LARGE_ICONS,         nullptr,                 &MF::OnLargeIcons,      DC::RULE_ALWAYS,         true},
    {ID_SMALL_ICONS,         nullptr,                 &MF::OnSmallIcons,      DC::RULE_ALWAYS,         true},
    {ID_MAP_BACKGROUND,      nullptr,                 &MF::OnMapBackground,   DC::RULE_ALWAYS,         true},
    {ID_VIEW_BUTTON,         nullptr,                 &MF::OnViewButton,      DC::RULE_ALWAYS,         false},
    {ID_GROUP_BUTTON,        nullptr,                 &MF::OnGroupButton,     DC::RULE_ALWAYS,         true},
    {ID_APP_EXIT,            nullptr,                 &MF::OnAppExit,         DC::RULE_ALWAYS,         false},
    {ID_APP_ABOUT,           nullptr,                 &MF::OnAppAbout,        DC::RULE_ALWAYS,         false},
};
// clang-format on

}  // namespace

CCommandTable::CCommandTable(QWidget& window, CFrameCommands& frame, CListCommands& commands)
    : CCommandRunner(&window), m_window(window), m_frame(frame), m_commands(commands) {}

// A plain scan in which the first matching id wins. The returned pointer refers to static storage,
// so callers may keep it; null means the id has no row, and each caller has to test for that.
const CCommandTable::Row* CCommandTable::FindRow(UINT id) {
    for (const Row& row : kCommands)
        if (row.id == id) return &row;
    return nullptr;
}

QAction* CCommandTable::MakeAction(UINT id, const QString& text) {
    if (QAction* a = Action(id)) return a;
    QAction* a = MakePopupAction(id, text, &m_window);
    const QKeySequence key = CAppResources::Accelerator(IDR_MAINFRAME, id);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    const Row* row = FindRow(id);
    a->setCheckable(row && row->bCheckable);
    m_window.addAction(a);
    m_actions.insert(id, a);
    return a;
}

QAction* CCommandTable::MakePopupAction(UINT id, const QString& text, QObject* owner) {
    auto* a = new QAction(text, owner);
    a->setData(id);
    // A snapshot of the rule at this moment. UpdateStates visits only the actions in m_actions, so
    // one made directly for a pop-up keeps this state; Run tests the rule again when it is
    // triggered.
    a->setEnabled(IsEnabled(id) != FALSE);
    // Only user actions reach the command: triggered, never toggled.
    connect(a, &QAction::triggered, this, [this, id] { Run(id); });
    return a;
}

BOOL CCommandTable::IsEnabled(UINT id) const {
    const Row* row = FindRow(id);
    // An id without a row counts as enabled, although Run then returns without calling anything.
    return row ? m_commands.IsRuleMet(row->rule) : TRUE;
}

BOOL CCommandTable::IsEnabledFor(UINT id, const CTreeNode* pNode) const {
    const Row* row = FindRow(id);
    return row ? m_commands.IsRuleMetFor(row->rule, pNode) : TRUE;
}

void CCommandTable::Run(UINT id) {
    const Row* row = FindRow(id);
    if (!row) return;
    // A command whose rule says no does nothing, also when its accelerator is pressed.
    if (!m_commands.IsRuleMet(row->rule)) {
        // The command was reached while its rule forbids it, so the shown states may be stale;
        // they are brought in line here.
        UpdateStates();
        return;
    }
    // The null handler picks the target: ID_DELETE has onDevice set and goes to the device
    // commands, while ID_APP_EXIT has it null and goes to the frame.
    if (row->onDevice)
        (m_commands.*(row->onDevice))();
    else if (row->onFrame)
        (m_frame.*(row->onFrame))();
}

void CCommandTable::UpdateStates() {
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        it.value()->setEnabled(IsEnabled(it.key()) != FALSE);
}
