// The command table: each command's one action, shared by the main menu and the toolbar, follows its
// enable rule as the selection and the group shown change, without any menu being opened.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "list_view_fixture.h"
#include "res/resource.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;

constexpr std::uint16_t kSilentPort = 9;

class CommandTableTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        TreeBuilder t;
        group = t.Group("Hall", t.Root())->m_dwId;
        d1 = t.Device(t.Root(), "127.0.67.1", kSilentPort, 180000)->m_dwId;
        d2 = t.Device(t.Root(), "127.0.67.2", kSilentPort, 180000)->m_dwId;
        t.Device(t.Root(), "127.0.67.3", kSilentPort, 180000);
        Start(t);
    }
    void Select(std::initializer_list<DWORD> ids) {
        m_list->ClearSelection();
        for (DWORD id : ids) m_list->SetItemSelected(m_list->FindItemByData(id), true);
    }
    // The enabled state of the command's action and of its toolbar button, which must agree.
    bool Enabled(UINT id) {
        QAction* a = m_frame->Action(id);
        EXPECT_NE(a, nullptr) << id;
        if (QWidget* b = m_frame->GetToolBar()->widgetForAction(a)) {
            EXPECT_EQ(b->isEnabled(), a->isEnabled()) << id;
        }
        return a && a->isEnabled();
    }

    DWORD group = 0, d1 = 0, d2 = 0;
};

TEST_F(CommandTableTest, EnableStatesFollowTheSelectionAndTheGroupShown) {
    const UINT needSelection[] = {ID_DELETE, ID_BROWSE_DEVICE, ID_SETTINGS, ID_AUTHENTICATION};
    const UINT always[] = {ID_ENUMERATE_DEVICE, ID_ADD_DEVICE, ID_ADD_GROUP, ID_SYSTEM_OPTIONS};
    const struct {
        const char* what;
        std::vector<DWORD> rows;
        bool selection;
        bool changeMap;  // no row, or exactly one group row
    } cases[] = {
        {"nothing selected", {}, false, true},
        {"one device", {d1}, true, false},
        {"one group", {group}, true, true},
        {"a group and a device", {group, d2}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_list->ClearSelection();
        for (DWORD id : c.rows) m_list->SetItemSelected(m_list->FindItemByData(id), true);
        for (UINT id : needSelection) EXPECT_EQ(Enabled(id), c.selection) << id;
        for (UINT id : always) EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(m_frame->Commands()->IsEnabled(ID_CHANGE_MAP) != FALSE, c.changeMap);
    }

    // Showing another group rebuilds the rows: the selection, and with it the commands that need one, go.
    Select({d1});
    ASSERT_TRUE(Enabled(ID_DELETE));
    m_view->ShowGroup(group);
    EXPECT_EQ(m_list->GetSelectedCount(), 0);
    EXPECT_FALSE(Enabled(ID_DELETE));
    EXPECT_TRUE(m_frame->Commands()->IsEnabled(ID_CHANGE_MAP));
}

TEST_F(CommandTableTest, EachCommandHasOneActionAndUnknownIdsDoNothing) {
    // The main menu and the toolbar hold the same action object for a command.
    for (UINT id :
         {ID_ENUMERATE_DEVICE, ID_ADD_DEVICE, ID_DELETE, ID_SETTINGS, ID_BROWSE_DEVICE, ID_SYSTEM_OPTIONS}) {
        QAction* a = m_frame->Action(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(m_frame->Commands()->MakeAction(id, QStringLiteral("other text")), a) << id;
        EXPECT_NE(m_frame->GetToolBar()->widgetForAction(a), nullptr) << id;
    }
    EXPECT_NE(CCommandTable::FindRow(ID_DELETE_GROUP), nullptr);
    EXPECT_EQ(CCommandTable::FindRow(12345), nullptr);
    m_frame->OnCommand(12345);
    EXPECT_TRUE(m_frame->Commands()->IsEnabled(12345));
}

}  // namespace
