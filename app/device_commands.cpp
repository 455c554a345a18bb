// The device list's command bodies and their enable rules.
#include "app/device_commands.h"

#include <vector>

#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/list_ctrl.h"
#include "app/settings_command.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"

CDeviceCommands::CDeviceCommands(CLanterwickDoc& doc, CLanterwickView& view) : m_doc(doc), m_view(view) {}

BOOL CDeviceCommands::IsRuleMet(EnableRule rule) const {
    const CListCtrl* list = m_view.GetListCtrl();
    switch (rule) {
        case RULE_ALWAYS:
            return TRUE;
        case RULE_NEED_SELECTION:
            return list->GetSelectedCount() > 0 ? TRUE : FALSE;
        case RULE_CHANGE_MAP: {
            const std::vector<int> rows = list->GetSelectedItems();
            if (rows.empty()) return TRUE;
            if (rows.size() != 1) return FALSE;
            CTreeGuard guard(m_doc.Tree());
            const CTreeNode* p = guard.Node(list->GetItemData(rows.front()));
            return p && !p->IsDevice() ? TRUE : FALSE;
        }
        case RULE_NOT_ROOT_ITEM: {
            const CDirTreeCtrl* tree = m_view.GetTreeCtrl();
            return tree && m_view.GetCurrentGroupItem() != tree->GetRootItem() ? TRUE : FALSE;
        }
    }
    return FALSE;
}

void CDeviceCommands::OnEnumerateDevice() {}
void CDeviceCommands::OnAddGroup() {}
void CDeviceCommands::OnAddDevice() {}
void CDeviceCommands::OnDelete() {}
void CDeviceCommands::OnBrowseDevice() {}
void CDeviceCommands::OnDeleteGroup() {}
void CDeviceCommands::OnRename() {}
void CDeviceCommands::OnChangeMap() {}
void CDeviceCommands::OnGroupProperty() {}
void CDeviceCommands::OnProperty() {}
void CDeviceCommands::OnAuthentication() {}
void CDeviceCommands::OnSettings() { m_view.Settings().OnSettings(); }
void CDeviceCommands::OnSystemOptions() {}
