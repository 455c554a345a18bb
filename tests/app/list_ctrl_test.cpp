// The device list's control under the offscreen platform: batched building, rows by item data, columns
// that come and go without losing texts or selection, and both presentations sharing one selection.
#include "app/list_ctrl.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QSignalSpy>
#include <QTableView>

#include "platform/text.h"
#include "qt_test_app.h"

namespace {

// Each test starts with its own visible control of five columns, 0 to 4, each 100 wide, and no
// rows.
class ListCtrl : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes before the control is made, since Qt allows no widget to be constructed before the
        // application object exists.
        TestApp();
        ctrl = std::make_unique<CListCtrl>();
        ctrl->resize(600, 400);
        for (int c = 0; c < 5; ++c) ctrl->InsertColumn(c, QString("col%1").arg(c), 100);
        ctrl->show();
    }
    // n rows "r<i>" with item data 100 + i and column 1 "s<i>".
    void Fill(int n) {
        // Rows added from here until redraw is turned on again are held back from the views, which
        // then learn of them all at once.
        ctrl->SetRedraw(FALSE);
        for (int i = 0; i < n; ++i) {
            // Index -1 appends. The image cycles through 0, 1 and 2, so row 1999 gets 1999 % 3 =
            // 1.
            const int row = ctrl->InsertItem(-1, "r" + std::to_string(i), i % 3);
            ctrl->SetItemData(row, 100 + i);
            ctrl->SetItemText(row, 1, "s" + std::to_string(i));
        }
        ctrl->SetRedraw(TRUE);
    }
    std::unique_ptr<CListCtrl> ctrl;
};

TEST_F(ListCtrl, BatchedRowsReachTheViewsInOneReset) {
    // The spies are attached before the rows are added, so they see every signal that the batch
    // sends.
    QSignalSpy resets(ctrl->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(ctrl->Model(), &QAbstractItemModel::rowsInserted);
    Fill(2000);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(ctrl->GetItemCount(), 2000);
    EXPECT_EQ(ctrl->ReportView()->model()->rowCount(), 2000);
    EXPECT_EQ(ctrl->GetItemText(1999, 0), "r1999");
    EXPECT_EQ(ctrl->GetItemText(1999, 1), "s1999");
    EXPECT_EQ(ctrl->GetItemImage(1999), 1999 % 3);
    // Outside a batch a row is announced by itself.
    ctrl->InsertItem(-1, "late", 0);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(ListCtrl, ABatchOfTextChangesKeepsRowsAndSelection) {
    Fill(50);
    ctrl->SetItemSelected(7, true);
    // Attached after Fill, so the reset that ends its batch is not counted here.
    QSignalSpy resets(ctrl->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(ctrl->Model(), &QAbstractItemModel::dataChanged);
    ctrl->SetRedraw(FALSE);
    for (int i = 3; i < 20; ++i) ctrl->SetItemText(i, 0, "label" + std::to_string(i));
    ctrl->SetItemImage(30, 2);
    EXPECT_EQ(changes.count(), 0);
    ctrl->SetRedraw(TRUE);
    EXPECT_EQ(resets.count(), 0);
    // The batch is merged into one range from the lowest to the highest changed row: texts 3 to 19
    // and the image of row 30 give 3 to 30, with the untouched rows 20 to 29 inside it.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 3);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 30);
    // The selection survives because no reset was sent; a model reset clears a Qt selection model.
    EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{7}));
    EXPECT_EQ(ctrl->Model()->data(ctrl->Model()->index(7, 0)).toString(), QStringLiteral("label7"));
}

TEST_F(ListCtrl, RowsAreFoundByItemDataFromEitherEnd) {
    Fill(3);
    const int dup = ctrl->InsertItem(-1, "dup", 0);
    ctrl->SetItemData(dup, 101);
    // Fill gave row 1 the data 100 + 1 = 101 and the added row 3 repeats it. The plain search
    // returns the first match, 1; with true it returns the last, 3.
    EXPECT_EQ(ctrl->FindItemByData(101), 1);
    EXPECT_EQ(ctrl->FindItemByData(101, true), dup);
    EXPECT_EQ(ctrl->FindItemByData(999), -1);
    // A row out of range reads as 0, the same as a row whose data is 0.
    EXPECT_EQ(ctrl->GetItemData(42), 0u);
    EXPECT_FALSE(ctrl->SetItemText(42, 0, "x"));
    // Columns run from 0 to 4, so 5 is the first one refused.
    EXPECT_FALSE(ctrl->SetItemText(0, 5, "x"));
}

TEST_F(ListCtrl, TextIsCutWithoutSplittingADoubleByteCharacter) {
    // The code page is not part of the fixture, so the test sets another one again at its end.
    text::SetAnsiCodePage("CP936");
    const CString t = "ab" + text::Utf8ToAnsi("中文");  // 2 + 4 bytes
    const int row = ctrl->InsertItem(-1, t, 0);
    // The limit counts bytes: a third byte would be only the first half of the double-byte
    // character, so that character is left out whole. Four bytes hold it completely.
    EXPECT_EQ(ctrl->GetItemText(row, 0, 3), "ab");
    EXPECT_EQ(ctrl->GetItemText(row, 0, 4), "ab" + text::Utf8ToAnsi("中"));
    EXPECT_EQ(ctrl->Model()->data(ctrl->Model()->index(row, 0)).toString(), QString::fromUtf8("ab中文"));
    text::SetAnsiCodePage("windows-1252");
}

TEST_F(ListCtrl, DeletingColumnsKeepsRowsAndSelectionButDropsSubItems) {
    Fill(4);
    ctrl->SetItemSelected(1, true);
    ctrl->SetItemSelected(3, true);
    // Runs from the last column down, so the indexes still to be deleted do not shift.
    for (int c = ctrl->GetColumnCount() - 1; c >= 0; --c) EXPECT_TRUE(ctrl->DeleteColumn(c));
    EXPECT_EQ(ctrl->GetColumnCount(), 0);
    EXPECT_EQ(ctrl->GetItemCount(), 4);
    EXPECT_EQ(ctrl->GetItemText(2, 0), "r2");
    // Only the text of column 0 outlives its column; "s2" went with column 1.
    EXPECT_EQ(ctrl->GetItemText(2, 1), "");
    EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{1, 3}));
    for (int c = 0; c < 5; ++c) ctrl->InsertColumn(c, "h", 80);
    EXPECT_EQ(ctrl->GetColumnCount(), 5);
    EXPECT_FALSE(ctrl->ReportView()->isColumnHidden(4));
    EXPECT_EQ(ctrl->GetColumnWidth(4), 80);
    EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{1, 3}));
}

TEST_F(ListCtrl, BothPresentationsShareOneSelection) {
    Fill(5);
    QSignalSpy changed(ctrl.get(), &CListCtrl::SelectionChanged);
    ctrl->SetItemSelected(2, true);
    // Only a minimum is checked, so the control may signal more than once for one change.
    EXPECT_GE(changed.count(), 1);
    ctrl->SetViewType(CListCtrl::LVS_ICON);
    EXPECT_EQ(ctrl->CurrentView(), ctrl->IconView());
    EXPECT_TRUE(ctrl->IconView()->selectionModel()->isSelected(ctrl->Model()->index(2, 0)));
    // A click in the icon view selects the whole row, so the report shows it selected too.
    ctrl->IconView()->selectionModel()->select(ctrl->Model()->index(4, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ctrl->SetViewType(CListCtrl::LVS_REPORT);
    // Row 2 was selected through the control and row 4 through the icon view; the report shows
    // both.
    EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ctrl->IsItemSelected(4));
    ctrl->ClearSelection();
    EXPECT_EQ(ctrl->GetSelectedCount(), 0);
    // Rebuilding the rows drops the selection.
    ctrl->SetItemSelected(0, true);
    ctrl->DeleteAllItems();
    EXPECT_EQ(ctrl->GetSelectedCount(), 0);
}

TEST_F(ListCtrl, TextColourIsTheRowsOwnInEveryColumn) {
    Fill(2);
    EXPECT_TRUE(ctrl->SetItemColour(0, QColor(0, 0, 255)));
    // With two rows, index 2 is the first past the end.
    EXPECT_FALSE(ctrl->SetItemColour(2, QColor(0, 0, 255)));
    // Fill puts no text in column 3, yet it has the colour, which belongs to the row and not to a
    // cell.
    EXPECT_EQ(ctrl->Model()->data(ctrl->Model()->index(0, 3), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255));
    // An invalid value makes Qt's standard delegate draw the row in the palette's text colour.
    EXPECT_FALSE(ctrl->Model()->data(ctrl->Model()->index(1, 0), Qt::ForegroundRole).isValid());
}

}  // namespace
