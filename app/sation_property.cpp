// The property dialog: its control table and the texts and icon of the node it shows.
#include "app/sation_property.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/qt/qt_text.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// clang-format off
const ControlRow kRows[] = {
    // kind              id                              member     lo hi apply place
    {CtrlKind::Group,  0,                              kNoMember, 0, 0, 0,    {-1, 0, 0, 3}},
    {CtrlKind::Static, CSationProperty::IDC_ICON,      kNoMember, 0, 0, 0,    {0, 0, 0, 1}},
    {CtrlKind::Static, CSationProperty::IDC_NAME,      kNoMember, 0, 0, 0,    {0, 0, 1, 1}},
    {CtrlKind::Label,  CSationProperty::IDC_TYPE,      kNoMember, 0, 0, 0,    {0, 1, 0, 1}},
    {CtrlKind::Static, CSationProperty::IDC_TYPE,      kNoMember, 0, 0, 0,    {0, 1, 1, 1}},
    {CtrlKind::Label,  CSationProperty::IDC_LOCATION,  kNoMember, 0, 0, 0,    {0, 2, 0, 1}},
    {CtrlKind::Static, CSationProperty::IDC_LOCATION,  kNoMember, 0, 0, 0,    {0, 2, 1, 1}},
    {CtrlKind::Label,  CSationProperty::IDC_CONTENT,   kNoMember, 0, 0, 0,    {0, 3, 0, 1}},
    {CtrlKind::Static, CSationProperty::IDC_CONTENT,   kNoMember, 0, 0, 0,    {0, 3, 1, 1}},
    {CtrlKind::Label,  CSationProperty::IDC_MAP,       kNoMember, 0, 0, 0,    {0, 4, 0, 1}},
    {CtrlKind::Button, IDOK,                           kNoMember, 0, 0, 0,    {-1, 1, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_PROPERTY, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

constexpr int kIconSize = 32;

}  // namespace

// The table holds only a label for the map path, so the edit is built here and added by hand, once
// the base class has been given the table.
CSationProperty::CSationProperty(QWidget* parent) : CTableDialog(kTable, this, parent) {
    // The map path can be long: a read-only edit of a few lines that wraps it.
    auto* map = new QPlainTextEdit(this);
    map->setObjectName(QString::number(IDC_MAP));
    map->setReadOnly(true);
    map->setFixedSize(260, 48);
    if (auto* box = findChild<QGroupBox*>("group:0")) {
        // Row 4, column 1 is the cell right of the map label, which the table places at row 4,
        // column 0 of the same group.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) grid->addWidget(map, 4, 1);
    }
    // Registered under its id so that OnInitDialog can fetch it through the binder like the
    // table's own controls.
    m_binder.AddControl(IDC_MAP, map);
    if (auto* label = findChild<QLabel*>(QStringLiteral("label:%1").arg(IDC_MAP))) label->setBuddy(map);
}

// Copies the members into the controls once, so the caller must fill them before this runs; a
// later change to a member does not reach the screen.
void CSationProperty::OnInitDialog() {
    setWindowTitle(text::ToQString(m_strName));
    auto setText = [this](UINT id, const CString& s) {
        // An id without a QLabel is skipped and its text is not shown.
        if (auto* label = m_binder.ControlAs<QLabel>(id)) label->setText(text::ToQString(s));
    };
    if (auto* icon = m_binder.ControlAs<QLabel>(IDC_ICON)) {
        icon->setPixmap(CAppResources::LoadPixmap(m_bDevice ? IDI_LIST_UPS : IDI_LIST_GROUP, kIconSize));
    }
    // Only this field switches with m_bDevice: a device shows m_strDevice here while the window
    // title still shows m_strName.
    setText(IDC_NAME, m_bDevice ? m_strDevice : m_strName);
    setText(IDC_TYPE, m_strType);
    setText(IDC_LOCATION, m_strLocation);
    setText(IDC_CONTENT, m_strContent);
    // Dereferenced without a null test, so it relies on the constructor having registered the edit
    // under IDC_MAP.
    m_binder.ControlAs<QPlainTextEdit>(IDC_MAP)->setPlainText(text::ToQString(m_strMap));
}
