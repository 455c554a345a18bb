// The "Backgroung Map" dialog: its control table and the picture chooser.
#include "app/change_station_map.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "app/map_file_chooser.h"
#include "platform/qt/qt_text.h"
#include "res/resource.h"

namespace {

// clang-format off
const ControlRow kRows[] = {
    // kind              id                                 member                                      lo   hi apply place
    {CtrlKind::Group,  0,                                 kNoMember,                                  0,   0, 0,    {-1, 0, 0, 3}},
    {CtrlKind::Label,  CChangeStationMap::IDC_GROUP_NAME, kNoMember,                                  0,   0, 0,    {0, 0, 0, 1}},
    {CtrlKind::Static, CChangeStationMap::IDC_GROUP_NAME, kNoMember,                                  0,   0, 0,    {0, 0, 1, 2}},
    {CtrlKind::Label,  CChangeStationMap::IDC_MAP_PATH,   kNoMember,                                  0,   0, 0,    {0, 1, 0, 3}},
    {CtrlKind::Edit,   CChangeStationMap::IDC_MAP_PATH,   Member<&CChangeStationMap::m_strMapPath>(), 256, 0, 0,    {0, 2, 0, 2}},
    {CtrlKind::Button, CChangeStationMap::IDC_BROWSE,     kNoMember,                                  0,   0, 0,    {0, 2, 2, 1}},
    {CtrlKind::Button, IDOK,                              kNoMember,                                  0,   0, 0,    {-1, 1, 1, 1}},
    {CtrlKind::Button, IDCANCEL,                          kNoMember,                                  0,   0, 0,    {-1, 1, 2, 1}},
};
// clang-format on

const ControlTable kTable{IDD_CHANGE_MAP, kRows, sizeof kRows / sizeof kRows[0], g_dialogTextTable,
                          g_dialogTextTableSize};

}  // namespace

CChangeStationMap::CChangeStationMap(QWidget* parent) : CTableDialog(kTable, this, parent) {
    // Widens the edit so that more of a long path can be seen.
    if (auto* path = m_binder.ControlAs<QLineEdit>(IDC_MAP_PATH)) path->setMinimumWidth(320);
}

// The group name has no member in the control table, so its text is put into the label by hand.
// m_strGroupName must therefore be set before this runs.
void CChangeStationMap::OnInitDialog() {
    if (auto* name = m_binder.ControlAs<QLabel>(IDC_GROUP_NAME))
        name->setText(text::ToQString(m_strGroupName));
}

void CChangeStationMap::OnClicked(UINT id) {
    // Only the browse button is handled here; other ids, OK and Cancel among them, go to the base
    // class.
    if (id != IDC_BROWSE) {
        CTableDialog::OnClicked(id);
        return;
    }
    const QString path = ChooseMapFile(this);
    // No file was chosen: the path, the file name and the edit all stay as they were.
    if (path.isEmpty()) return;
    m_strMapPath = text::FromQString(path);
    // For a chosen /maps/hall.png this keeps hall.png, while m_strMapPath holds the full path. The
    // file name is set only here, so a path typed into the edit doesn't change it.
    m_strFileName = text::FromQString(QFileInfo(path).fileName());
    // Shows the chosen path in the edit, which the table binds to m_strMapPath, so that the two
    // agree.
    m_binder.ControlAs<QLineEdit>(IDC_MAP_PATH)->setText(path);
}
