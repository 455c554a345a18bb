// The device list paints from what its rows keep: painting a group of 10,000 devices, in the report and
// as large icons, takes no lock, so a polling thread that holds the tree's lock never stalls the window.
#include <gtest/gtest.h>

#include <QListView>
#include <QTableView>
#include <string>

#include "list_view_fixture.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;

constexpr int kDevices = 10000;
constexpr std::uint16_t kSilentPort = 9;

class ListPaintTest : public ListViewFixture {
protected:
    // Every role a view asks of a row when it paints, for every row and column.
    void AskEveryRow() {
        CListRowModel* model = m_list->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                for (int role : {Qt::DisplayRole, Qt::DecorationRole, Qt::ForegroundRole, Qt::ToolTipRole})
                    model->data(model->index(r, c), role);
    }
};

TEST_F(ListPaintTest, PaintingTenThousandRowsTakesNoLock) {
    TreeBuilder t;
    CTreeNode* big = t.Group("Big", t.Root());
    for (int i = 0; i < kDevices; ++i) {
        const std::string address = "127.2." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        t.Device(big, address, kSilentPort, 180000, ("ups-" + std::to_string(i)).c_str());
    }
    const DWORD bigId = big->m_dwId;
    Start(t);
    m_view->ShowGroup(bigId);
    ASSERT_EQ(m_list->GetItemCount(), kDevices);
    // The rows are blue as rows of the current group's nodes are, without asking the tree.
    EXPECT_EQ(
        m_list->Model()->data(m_list->Model()->index(kDevices - 1, 2), Qt::ForegroundRole).value<QColor>(),
        QColor(0, 0, 255));

    const unsigned long before = CCriticalSection::TakenByThisThread();
    m_list->ReportView()->viewport()->repaint();
    AskEveryRow();
    EXPECT_EQ(CCriticalSection::TakenByThisThread(), before) << "the report's paint took a lock";

    m_view->SetLargeIconMode();
    QCoreApplication::processEvents();
    const unsigned long beforeIcons = CCriticalSection::TakenByThisThread();
    m_list->IconView()->viewport()->repaint();
    AskEveryRow();
    EXPECT_EQ(CCriticalSection::TakenByThisThread(), beforeIcons) << "the large icons' paint took a lock";
}

}  // namespace
