// The "Add UPS" dialog: its control table, the count that follows "Add subsequent", and the check of the
// address, whose host-name lookup runs off the GUI thread.
#include "app/add_new_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <thread>

#include "app/device_addresses.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

constexpr int kMaxCount = 254;
constexpr DWORD kNone = 0xFFFFFFFFu;

// clang-format off
const ControlRow kRows[] = {
    // kind              id                          member                                  lo  hi   apply                      place
    {CtrlKind::Group,  0,                          kNoMember,                              0,  0,   0,                         {-1, 0, 0, 3}},
    {CtrlKind::Label,  CAddNewHost::IDC_ADDRESS,   kNoMember,                              0,  0,   0,                         {0, 0, 0, 1}},
    {CtrlKind::Edit,   CAddNewHost::IDC_ADDRESS,   Member<&CAddNewHost::m_strAddress>(),   0,  0,   0,                         {0, 0, 1, 3}},
    {CtrlKind::Label,  CAddNewHost::IDC_COMMUNITY, kNoMember,                              0,  0,   0,                         {0, 1, 0, 1}},
    {CtrlKind::Edit,   CAddNewHost::IDC_COMMUNITY, Member<&CAddNewHost::m_strCommunity>(), 0,  0,   0,                         {0, 1, 1, 3}},
    {CtrlKind::Check,  CAddNewHost::IDC_SUBSEQUENT,Member<&CAddNewHost::m_bSubsequent>(),  0,  0,   0,                         {0, 2, 0, 1}},
    {CtrlKind::Number, CAddNewHost::IDC_COUNT,     Member<&CAddNewHost::m_nCount>(),       0,  254, CAddNewHost::IDC_SUBSEQUENT,{0, 2, 1, 1}},
    {CtrlKind::Static, CAddNewHost::IDC_DEVICES,   kNoMember,                              0,  0,   CAddNewHost::IDC_SUBSEQUENT,{0, 2, 3, 1}},
    {CtrlKind::Check,  CAddNewHost::IDC_3PHASE,    Member<&CAddNewHost::m_b3Phase>(),      0,  0,   0,                         {0, 3, 0, 4}},
    {CtrlKind::Button, IDOK,                       kNoMember,                              0,  0,   0,                         {-1, 1, 1, 1}},
    {CtrlKind::Button, IDCANCEL,                   kNoMember,                              0,  0,   0,                         {-1, 1, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_ADD_DEVICE, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

}  // namespace

CAddNewHost::CAddNewHost(QWidget* parent) : CTableDialog(kTable, this, parent) {
    m_pCount = m_binder.ControlAs<QLineEdit>(IDC_COUNT);
    m_pCount->setMaximumWidth(60);
    // The up-down control beside the count edit: two arrow buttons that step the count within its range.
    auto* spin = new QWidget(this);
    spin->setObjectName(QString::number(IDC_SPIN_COUNT));
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (int step : {1, -1}) {
        auto* arrow = new QToolButton(spin);
        arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(step > 0 ? "up" : "down");
        arrow->setFixedSize(16, 11);
        connect(arrow, &QToolButton::clicked, this, [this, step] { StepCount(step); });
        arrows->addWidget(arrow);
    }
    if (auto* box = findChild<QGroupBox*>("group:0")) {
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) grid->addWidget(spin, 2, 2);
    }
    m_binder.AddControl(IDC_SPIN_COUNT, spin);
    // The three-phase box is made but never shown: devices tell their phases themselves.
    Control(IDC_3PHASE)->setVisible(false);
    Control(IDC_3PHASE)->setEnabled(false);
}

void CAddNewHost::OnInitDialog() { EnableCount(); }

void CAddNewHost::OnClicked(UINT id) {
    if (id == IDC_SUBSEQUENT) {
        EnableCount();
        return;
    }
    CTableDialog::OnClicked(id);
}

void CAddNewHost::EnableCount() {
    const bool on = m_binder.IsChecked(IDC_SUBSEQUENT);
    m_binder.EnableApplied(IDC_SUBSEQUENT, on);
    Control(IDC_SPIN_COUNT)->setEnabled(on);
}

void CAddNewHost::StepCount(int step) {
    bool ok = false;
    int n = m_pCount->text().trimmed().toInt(&ok);
    if (!ok) n = 0;
    n = std::min(kMaxCount, std::max(0, n + step));
    m_pCount->setText(QString::number(n));
}

// Without "Add subsequent" the count edit is disabled and its value unused: a bad number left in it must
// not stop OK with a message about a field the user cannot edit.
void CAddNewHost::OnBeforeSave() {
    if (m_binder.IsChecked(IDC_SUBSEQUENT)) return;
    bool ok = false;
    const int n = m_pCount->text().trimmed().toInt(&ok);
    if (!ok || n < 0 || n > kMaxCount) m_pCount->setText("1");
}

bool CAddNewHost::OnCheck() {
    if (m_bResolving) return false;
    if (m_strAddress.empty()) {
        FocusField(IDC_ADDRESS);
        return false;
    }
    if (!m_bSubsequent) m_nCount = 1;
    m_dwIP = text::InetAddr(m_strAddress.c_str());
    if (m_dwIP != kNone) {
        m_dwHostIP = m_dwIP;
        return true;
    }
    // A host name: looked up on a thread of its own, so a slow name server never freezes the window; OK
    // stays disabled until the answer comes back to this dialog (if it is still open).
    m_bResolving = true;
    Control(IDOK)->setEnabled(false);
    QPointer<CAddNewHost> self(this);
    const CString name = m_strAddress;
    std::thread([self, name] {
        const DWORD ip = ResolveHostName(name);
        QMetaObject::invokeMethod(
            qApp,
            [self, ip] {
                if (self) self->OnResolved(ip);
            },
            Qt::QueuedConnection);
    }).detach();
    return false;
}

void CAddNewHost::OnResolved(DWORD ip) {
    m_bResolving = false;
    Control(IDOK)->setEnabled(true);
    // Cancelled while the name was looked up: the answer no longer matters.
    if (!isVisible()) return;
    if (ip == kNone) {
        FailField(IDC_ADDRESS, CAppResources::LoadString(IDS_CANNOT_FIND_HOST));
        return;
    }
    m_dwHostIP = ip;
    accept();
}
