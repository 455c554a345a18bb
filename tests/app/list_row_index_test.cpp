// Rows found by their item data (a node id) in constant time: the row model's index against a walk of
// the rows through appends, data changes, removals and rebuilds, the real window after a group switch,
// and one model update for a watchdog pass that loses a whole group or a burst of notices that
// brings it back.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "app/lanterwick_view.h"
#include "app/list_row_model.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "core/smart_ups.h"
#include "list_view_fixture.h"
#include "platform/message.h"
#include "platform/tick.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;

// The first or last row with that data, by walking every row.
int Walk(const CListRowModel& m, DWORD data, bool fromEnd) {
    int found = -1;
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.GetRow(i)->dwData == data && (fromEnd || found < 0)) found = i;
    return found;
}

void ExpectIndexMatchesWalk(const CListRowModel& m, const std::string& step) {
    for (DWORD data = 0; data <= 12; ++data)
        for (bool fromEnd : {false, true})
            EXPECT_EQ(m.FindData(data, fromEnd), Walk(m, data, fromEnd))
                << step << ": data " << data << (fromEnd ? " from the end" : "");
}

// One change of the rows: append with data, set a row's data, remove a row, remove all, or a batch mark.
struct Op {
    char kind;  // 'a' append, 's' set data, 'r' remove, 'c' clear, 'b' begin batch, 'e' end batch
    int row;
    DWORD data;
};

// clang-format off
const struct {
    const char* name;
    std::vector<Op> ops;
} kSequences[] = {
    {"appends then data as the view fills rows",
     {{'a', 0, 0}, {'s', 0, 5}, {'a', 0, 0}, {'s', 1, 6}, {'a', 0, 0}, {'s', 2, 7}}},
    {"one node listed twice keeps its first and last row",
     {{'a', 0, 3}, {'a', 0, 4}, {'a', 0, 3}, {'a', 0, 3}, {'s', 3, 9}, {'s', 0, 9}}},
    {"removals shift the rows after them",
     {{'a', 0, 1}, {'a', 0, 2}, {'a', 0, 3}, {'a', 0, 4}, {'r', 1, 0}, {'a', 0, 2}, {'r', 0, 0},
      {'s', 0, 8}, {'r', 2, 0}}},
    {"clearing and refilling, as a group switch does",
     {{'a', 0, 1}, {'a', 0, 2}, {'c', 0, 0}, {'a', 0, 2}, {'a', 0, 1}, {'s', 0, 12}}},
    {"changes inside a batch",
     {{'b', 0, 0}, {'a', 0, 1}, {'a', 0, 2}, {'r', 0, 0}, {'a', 0, 1}, {'s', 1, 1}, {'e', 0, 0},
      {'s', 0, 1}, {'r', 1, 0}}},
};
// clang-format on

TEST(ListRowIndexTest, IndexFindsWhatAWalkOfTheRowsFinds) {
    for (const auto& seq : kSequences) {
        CListRowModel m;
        int step = 0;
        for (const Op& op : seq.ops) {
            switch (op.kind) {
                case 'a':
                    m.AppendRow("x", 0, op.data);
                    break;
                case 's':
                    ASSERT_TRUE(m.SetData(op.row, op.data));
                    break;
                case 'r':
                    ASSERT_TRUE(m.RemoveRow(op.row));
                    break;
                case 'c':
                    m.RemoveAllRows();
                    break;
                case 'b':
                    m.BeginBatch();
                    break;
                case 'e':
                    m.EndBatch();
                    break;
            }
            ExpectIndexMatchesWalk(m, std::string(seq.name) + ", step " + std::to_string(++step));
        }
    }
}

class ListRowWindowTest : public ListViewFixture {};

// Every row of the group shown is the row its node id finds, before and after switching groups; and a
// watchdog pass that loses every device of the group shown tells the views once.
TEST_F(ListRowWindowTest, RowsByNodeIdFollowGroupSwitchesAndALossOrReturnOfTheGroupIsOneUpdate) {
    TreeBuilder tree;
    CTreeNode* a = tree.Group("A", tree.Root());
    CTreeNode* b = tree.Group("B", tree.Root());
    std::vector<CTreeNode*> inA, inB;
    for (int i = 0; i < 40; ++i) inA.push_back(tree.Device(a, "127.3.0." + std::to_string(i + 1), 9, 5000));
    inA.push_back(tree.Group("A1", a));
    for (int i = 0; i < 25; ++i) inB.push_back(tree.Device(b, "127.3.1." + std::to_string(i + 1), 9, 5000));
    Start(tree);

    const auto expectRows = [&](const std::vector<CTreeNode*>& nodes, const char* when) {
        ASSERT_EQ(m_list->GetItemCount(), static_cast<int>(nodes.size())) << when;
        for (CTreeNode* n : nodes) {
            const int row = Row(n);
            ASSERT_GE(row, 0) << when << ": node " << n->m_dwId;
            EXPECT_EQ(m_list->GetItemData(row), n->m_dwId) << when;
        }
    };
    m_view->ShowGroup(a->m_dwId);
    expectRows(inA, "group A");
    m_view->ShowGroup(b->m_dwId);
    expectRows(inB, "after switching to group B");
    for (CTreeNode* n : inA) EXPECT_EQ(Row(n), -1) << "a node of group A after the switch";
    // Every device answered long ago while marked connected: the rows show them
    // connected, and the next pass loses all of them.
    {
        CSingleLock lock(*Engine()->GetLock());
        CSingleLock listLock(Engine()->GetDeviceList()->m_csList);
        for (_CSmartUPSINF* r : Engine()->GetDeviceList()->m_devices) {
            r->m_Status.SetConnected(TRUE);
            r->m_Query.m_tLastReply = GetCurrentTime64() - 100000;
        }
    }
    m_view->ShowGroup(a->m_dwId);
    expectRows(inA, "back in group A");
    ASSERT_EQ(m_list->GetItemImage(Row(inA[0])), CLanterwickView::IMG_UPS);

    QSignalSpy changes(m_list->Model(), &QAbstractItemModel::dataChanged);
    m_view->CheckCommunication();
    EXPECT_EQ(changes.count(), 1);
    for (CTreeNode* n : inA)
        if (n->IsDevice()) {
            EXPECT_EQ(m_list->GetItemImage(Row(n)), CLanterwickView::IMG_UPS_LOST);
        }
    // A pass that finds nobody newly lost tells the views nothing.
    changes.clear();
    m_view->CheckCommunication();
    EXPECT_EQ(changes.count(), 0);

    // Every device back in one burst of the engine's notices: one update again, once it is handled.
    for (CTreeNode* n : inA)
        if (n->IsDevice()) PostMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_DATA_935, n->m_dwId);
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (CTreeNode* n : inA)
                if (n->IsDevice() && m_list->GetItemImage(Row(n)) == CLanterwickView::IMG_UPS_LOST)
                    return false;
            return changes.count() > 0;
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
