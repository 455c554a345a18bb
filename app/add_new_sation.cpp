// The "Add UPS Group" dialog: its control table, the map picture chooser and the checks of the name.
#include "app/add_new_sation.h"

#include <QLineEdit>

#include "app/map_file_chooser.h"
#include "core/all_node_list.h"
#include "core/device_tree.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// clang-format off
const ControlRow kRows[] = {
    // kind              id                            member                                  lo   hi  apply                   place
    {CtrlKind::Group,  0,                            kNoMember,                              0,   0,  0,                      {-1, 0, 0, 3}},
    {CtrlKind::Label,  CAddNewSation::IDC_NAME,      kNoMember,                              0,   0,  0,                      {0, 0, 0, 1}},
    {CtrlKind::Edit,   CAddNewSation::IDC_NAME,      Member<&CAddNewSation::m_strName>(),    20,  0,  0,                      {0, 0, 1, 2}},
    {CtrlKind::Check,  CAddNewSation::IDC_MAP,       Member<&CAddNewSation::m_bMap>(),       0,   0,  0,                      {0, 1, 0, 3}},
    {CtrlKind::Edit,   CAddNewSation::IDC_MAP_FILE,  Member<&CAddNewSation::m_strMapFile>(), 250, 0,  CAddNewSation::IDC_MAP, {0, 2, 0, 2}},
    {CtrlKind::Button, CAddNewSation::IDC_BROWSE,    kNoMember,                              0,   0,  CAddNewSation::IDC_MAP, {0, 2, 2, 1}},
    {CtrlKind::Button, IDOK,                         kNoMember,                              0,   0,  0,                      {-1, 1, 1, 1}},
    {CtrlKind::Button, IDCANCEL,                     kNoMember,                              0,   0,  0,                      {-1, 1, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_ADD_GROUP, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

}  // namespace

CAddNewSation::CAddNewSation(QWidget* parent) : CTableDialog(kTable, this, parent) {
    m_binder.ControlAs<QLineEdit>(IDC_MAP_FILE)->setMinimumWidth(280);
}

// The path edit and the browse button name IDC_MAP in the table's apply column, so their enabled
// state follows the check box from the start; OnClicked repeats this at each click on it.
void CAddNewSation::OnInitDialog() { m_binder.EnableApplied(IDC_MAP, m_binder.IsChecked(IDC_MAP)); }

void CAddNewSation::OnClicked(UINT id) {
    if (id == IDC_MAP) {
        m_binder.EnableApplied(IDC_MAP, m_binder.IsChecked(IDC_MAP));
    } else if (id == IDC_BROWSE) {
        const QString path = ChooseMapFile(this);
        // An empty path means that no file was chosen; the member and the edit then keep what they
        // had.
        if (!path.isEmpty()) {
            // The member and the edit are set together so that both hold the same path.
            m_strMapFile = text::FromQString(path);
            m_binder.ControlAs<QLineEdit>(IDC_MAP_FILE)->setText(path);
        }
    } else {
        CTableDialog::OnClicked(id);
    }
}

bool CAddNewSation::NameExists(const CString& name) const {
    if (!m_pTree) return false;
    CTreeGuard guard(*m_pTree);
    for (const CTreeNode* node : guard.Nodes()) {
        if (node && node->m_strName == name) return true;
    }
    return false;
}

bool CAddNewSation::OnCheck() {
    // An empty name only moves the focus to the field and keeps the dialog open, without a
    // message. It is tested first, so the search below runs only for a real name.
    if (m_strName.empty()) {
        FocusField(IDC_NAME);
        return false;
    }
    // NameExists has released the lock by the time it returns, so the failure is reported without
    // holding up other threads that need the list.
    if (NameExists(m_strName)) {
        FailField(IDC_NAME, CAppResources::LoadString(IDS_GROUP_NAME_EXISTS));
        return false;
    }
    return true;
}
