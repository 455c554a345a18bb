// The map state of a node: which icon and label colour its device state gives, and the grid that places a
// group's children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tree_node.h"

namespace {

// One row of inputs and expected results. family matters only for a device that answers: the rows
// with 0 turn to icon 246 on a fault, the row with 1 does not.
struct IconCase {
    const char* what;
    BOOL device;
    BOOL connected;
    int family;
    BOOL statusOk, upsLost, outputOk, batteryOk;
    int lostCount;
    UINT icon;
    DWORD label;
};

// Each 935 fault row sets a single flag against an otherwise good state, so a check dropped from
// UpdateIcon fails exactly one row. The label turns red only for a device that is not connected; a
// fault on a connected one changes the icon and leaves the label blue. For groups only lostCount
// decides: 0 gives 252, 1 gives 253.
const IconCase kIconCases[] = {
    {"device that does not answer", TRUE, FALSE, 0, TRUE, FALSE, TRUE, TRUE, 0, 246, kMapLabelRed},
    {"13409 agent that does not answer", TRUE, FALSE, 1, TRUE, FALSE, TRUE, TRUE, 0, 246, kMapLabelRed},
    {"935 agent, all well", TRUE, TRUE, 0, TRUE, FALSE, TRUE, TRUE, 0, 247, kMapLabelBlue},
    {"935 agent, output fault", TRUE, TRUE, 0, TRUE, FALSE, FALSE, TRUE, 0, 246, kMapLabelBlue},
    {"935 agent, battery fault", TRUE, TRUE, 0, TRUE, FALSE, TRUE, FALSE, 0, 246, kMapLabelBlue},
    {"935 agent, status not OK", TRUE, TRUE, 0, FALSE, FALSE, TRUE, TRUE, 0, 246, kMapLabelBlue},
    {"935 agent that lost its UPS", TRUE, TRUE, 0, TRUE, TRUE, TRUE, TRUE, 0, 246, kMapLabelBlue},
    {"13409 agent with every fault flag", TRUE, TRUE, 1, FALSE, TRUE, FALSE, FALSE, 0, 247, kMapLabelBlue},
    {"group without lost devices", FALSE, FALSE, 0, TRUE, FALSE, TRUE, TRUE, 0, 252, kMapLabelBlue},
    {"group with a lost device", FALSE, FALSE, 0, TRUE, FALSE, TRUE, TRUE, 1, 253, kMapLabelBlue},
    {"connected group (state of its record ignored)", FALSE, TRUE, 0, FALSE, TRUE, FALSE, FALSE, 0, 252,
     kMapLabelBlue},
};

TEST(TreeNodeIcon, StateGivesIconAndLabelColour) {
    for (const IconCase& c : kIconCases) {
        SCOPED_TRACE(c.what);
        // A fresh node for each row, so no icon or colour carries over from the row before.
        CTreeNode n;
        CUPSStatus& st = n.m_pInfo->m_Status;
        st.m_bConnected = c.connected;
        n.m_pInfo->m_nFamily = c.family;
        st.m_bStatusOk = c.statusOk;
        n.m_pInfo->m_bUpsLost = c.upsLost;
        st.m_bOutputOk = c.outputOk;
        st.m_bBatteryOk = c.batteryOk;
        n.m_nLostCount = c.lostCount;
        // UpdateIcon both stores the node's kind, which IsDevice then reports, and returns it.
        EXPECT_EQ(n.UpdateIcon(c.device), c.device);
        EXPECT_EQ(n.IsDevice(), c.device);
        EXPECT_EQ(MapIconOf(st.m_hIcon), c.icon);
        EXPECT_EQ(MapIconOf(st.m_hIconHighlight), c.icon);
        EXPECT_EQ(n.m_crLabel, c.label);
    }
}

TEST(TreeNodeIcon, LosingAndRegainingTheAgentSwitchesBack) {
    CTreeNode n;
    n.m_pInfo->m_Status.m_bConnected = TRUE;
    n.UpdateIcon(TRUE);
    EXPECT_EQ(MapIconOf(n.m_pInfo->m_Status.m_hIcon), 247u);
    n.m_pInfo->m_Status.SetConnected(FALSE);
    // Passing IsDevice() back keeps the kind set by the first UpdateIcon(TRUE); FALSE here would
    // turn the node into a group.
    n.UpdateIcon(n.IsDevice());
    EXPECT_EQ(MapIconOf(n.m_pInfo->m_Status.m_hIcon), 246u);
    EXPECT_EQ(n.m_crLabel, kMapLabelRed);
    n.m_pInfo->m_Status.SetConnected(TRUE);
    n.UpdateIcon(n.IsDevice());
    EXPECT_EQ(MapIconOf(n.m_pInfo->m_Status.m_hIcon), 247u);
    EXPECT_EQ(n.m_crLabel, kMapLabelBlue);
}

// A parent with n children, ids 1 to n. The vector owns the children, while node is given plain
// pointers to them.
struct Group {
    CTreeNode node;
    std::vector<std::unique_ptr<CTreeNode>> children;
    explicit Group(int n) {
        for (int i = 0; i < n; ++i) {
            children.push_back(std::make_unique<CTreeNode>());
            children.back()->m_dwId = DWORD(i + 1);
            node.AddChild(children.back().get());
        }
    }
};

TEST(TreeNodeArrange, WhitePictureGivesSevenColumnsFromX32WithRowsOf86) {
    Group g(16);
    EXPECT_FALSE(g.node.GetAutoArrange());
    g.node.ArrangeChildren(800);
    EXPECT_TRUE(g.node.GetAutoArrange());
    const int xs[] = {32, 128, 224, 320, 416, 512, 608};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // Columns are 96 apart and fill row by row: child 9 has 9 % 7 = 2 and 9 / 7 = 1, so it
        // sits at (224, 86).
        EXPECT_EQ(g.children[i]->m_ptPos.x, xs[i % 7]);
        EXPECT_EQ(g.children[i]->m_ptPos.y, (i / 7) * 86);
    }
}

// The expected counts fit width / 96 - 1 in whole numbers, with a minimum of 1: 287 gives 2 - 1 =
// 1, 288 gives 3 - 1 = 2, and 0 is raised to 1.
TEST(TreeNodeArrange, ColumnsFollowTheWidthAndNeverDropBelowOne) {
    const struct {
        int width;
        int columns;
    } cases[] = {{800, 7}, {1024, 9}, {192, 1}, {191, 1}, {96, 1}, {0, 1}, {287, 1}, {288, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // One child more than fits in a row, so the last must wrap to the start of the second;
        // this catches a column count that is too high as well as one too low.
        Group g(c.columns + 1);
        g.node.ArrangeChildren(c.width);
        for (int i = 0; i < c.columns; ++i) EXPECT_EQ(g.children[i]->m_ptPos.y, 0);
        EXPECT_EQ(g.children[c.columns]->m_ptPos.x, 32);
        EXPECT_EQ(g.children[c.columns]->m_ptPos.y, 86);
    }
}

}  // namespace
