// The "Web Authentication" dialog's control table.
#include "app/dev_pass_port_dlg.h"

#include "res/resource.h"

namespace {

// clang-format off
const ControlRow kRows[] = {
    // kind                id                              member                                   lo hi     apply place
    {CtrlKind::Label,    CDevPassPortDlg::IDC_ACCOUNT,   kNoMember,                               0, 0,     0,    {-1, 0, 0, 1}},
    {CtrlKind::Edit,     CDevPassPortDlg::IDC_ACCOUNT,   Member<&CDevPassPortDlg::m_strAccount>(),  0, 0,     0,    {-1, 0, 1, 2}},
    {CtrlKind::Label,    CDevPassPortDlg::IDC_PASSWORD,  kNoMember,                               0, 0,     0,    {-1, 1, 0, 1}},
    {CtrlKind::Password, CDevPassPortDlg::IDC_PASSWORD,  Member<&CDevPassPortDlg::m_strPassword>(), 0, 0,     0,    {-1, 1, 1, 2}},
    {CtrlKind::Label,    CDevPassPortDlg::IDC_HTTP_PORT, kNoMember,                               0, 0,     0,    {-1, 2, 0, 1}},
    {CtrlKind::Number,   CDevPassPortDlg::IDC_HTTP_PORT, Member<&CDevPassPortDlg::m_nHttpPort>(),   1, 65535, 0,    {-1, 2, 1, 2}},
    {CtrlKind::Button,   IDOK,                           kNoMember,                               0, 0,     0,    {-1, 3, 1, 1}},
    {CtrlKind::Button,   IDCANCEL,                       kNoMember,                               0, 0,     0,    {-1, 3, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_WEB_AUTHENTICATION, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

}  // namespace

// The base class gets the static kTable and this object, whose members the table's rows name for
// the account, password and port controls; the port row carries the limits 1 and 65535. Nothing
// here loads a device's present login, so the port starts at 80 each time. OnAuthentication makes
// a new dialog per call, reads the three members only after DoModal returns IDOK, and gives the
// same values to the selected devices that are connected.
CDevPassPortDlg::CDevPassPortDlg(QWidget* parent) : CTableDialog(kTable, this, parent) {}
