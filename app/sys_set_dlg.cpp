// The "System Options" dialog's control table and its name-format rule.
#include "app/sys_set_dlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "res/resource.h"

namespace {

// clang-format off
const ControlRow kRows[] = {
    // kind              id                           member                                 lo hi     apply place
    {CtrlKind::Group,  0,                           kNoMember,                             0, 0,     0,    {-1, 0, 0, 3}},
    {CtrlKind::Label,  CSysSetDlg::IDC_COMMUNITY,   kNoMember,                             0, 0,     0,    {0, 0, 0, 1}},
    {CtrlKind::Edit,   CSysSetDlg::IDC_COMMUNITY,   Member<&CSysSetDlg::m_strCommunity>(), 50, 0,    0,    {0, 0, 1, 1}},
    {CtrlKind::Label,  CSysSetDlg::IDC_SNMP_PORT,   kNoMember,                             0, 0,     0,    {0, 1, 0, 1}},
    {CtrlKind::Number, CSysSetDlg::IDC_SNMP_PORT,   Member<&CSysSetDlg::m_nSnmpPort>(),    1, 64000, 0,    {0, 1, 1, 1}},
    {CtrlKind::Group,  1,                           kNoMember,                             0, 0,     0,    {-1, 1, 0, 3}},
    {CtrlKind::Label,  CSysSetDlg::IDC_NAME_FORMAT, kNoMember,                             0, 0,     0,    {1, 0, 0, 1}},
    {CtrlKind::List,   CSysSetDlg::IDC_NAME_FORMAT, Member<&CSysSetDlg::m_nNameFormat>(),  0, 0,     0,    {1, 0, 1, 1}},
    {CtrlKind::Button, IDOK,                        kNoMember,                             0, 0,     0,    {-1, 2, 1, 1}},
    {CtrlKind::Button, IDCANCEL,                    kNoMember,                             0, 0,     0,    {-1, 2, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_SYSTEM_OPTIONS, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

}  // namespace

// The table's rows name members of this class, so the owner handed to the base must be this
// object. The members are loaded at the first show, which lets a caller set them between
// construction and DoModal().
CSysSetDlg::CSysSetDlg(QWidget* parent) : CTableDialog(kTable, this, parent) {
    if (auto* port = m_binder.ControlAs<QLineEdit>(IDC_SNMP_PORT)) {
        // Digits or an empty text pass, so the field can be cleared while typing. The pattern sets
        // no upper limit; the bounds 1 and 64000 stand in the table row. The port field owns the
        // validator.
        port->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), port));
    }
}

// Must run before the first Save(), which can overwrite the caller's value in m_nNameFormat.
void CSysSetDlg::OnInitDialog() { m_nPresetFormat = m_nNameFormat; }

bool CSysSetDlg::OnCheck() {
    // OnOK() has already saved the controls, so a negative value here means no entry was chosen. A
    // preset of 7 that came back as -1 becomes 7 again; a negative preset stays as it was.
    if (m_nNameFormat < 0) m_nNameFormat = m_nPresetFormat;
    return true;
}
