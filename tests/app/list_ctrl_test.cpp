// The device list's control under the offscreen platform: batched building, rows by item data, columns
// that come and go without losing texts or selection, and both presentations sharing one selection.
#include "app/list_ctrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <numeric>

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

// The keys of a list, in the report and in the icon display: Home and End (with or without Ctrl) go to the
// first and last row and select it alone, Page Up and Down move by a page of rows, Shift extends the
// selection from where it started by whole rows, Tab and Shift+Tab leave the list for the next control.
class ListKeys : public ::testing::Test {
protected:
    static constexpr int kRows = 40;
    void SetUp() override {
        TestApp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        ctrl = new CListCtrl(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(ctrl);
        layout->addWidget(after);
        for (int c = 0; c < 5; ++c) ctrl->InsertColumn(c, QString("col%1").arg(c), 100);
        for (int i = 0; i < kRows; ++i)
            ctrl->SetItemData(ctrl->InsertItem(-1, "r" + std::to_string(i), 0), i);
        window->resize(600, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
    }
    QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(ctrl->CurrentView()); }
    // The list's focus on row current, which is selected alone, and then the other rows given.
    void StartAt(int current, const std::vector<int>& alsoSelected = {}) {
        View()->setFocus();
        // The keyboard's state as after releasing every key: the last key's modifiers are up again.
        QTest::keyRelease(View(), Qt::Key_Shift);
        View()->setCurrentIndex(ctrl->Model()->index(current, 0));
        for (int row : alsoSelected) ctrl->SetItemSelected(row, true);
    }
    int Current() const { return View()->currentIndex().row(); }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> rows(static_cast<size_t>(to - from + 1));
        std::iota(rows.begin(), rows.end(), from);
        return rows;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    CListCtrl* ctrl = nullptr;
    QLineEdit* after = nullptr;
};

const struct {
    CListCtrl::ViewType type;
    const char* name;
} kDisplays[] = {{CListCtrl::LVS_REPORT, "report"}, {CListCtrl::LVS_ICON, "large icons"}};

TEST_F(ListKeys, HomeAndEndGoToTheFirstAndLastRowAndShiftExtendsByRows) {
    const int last = kRows - 1;
    // clang-format off
    const struct {
        const char* name;
        int current;
        std::vector<int> alsoSelected;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedCurrent;
        std::vector<int> expectedSelected;
    } cases[] = {
        {"Home from a selection of two rows", 2, {1},    Qt::Key_Home, Qt::NoModifier,      0,    {0}},
        {"End from a selection of two rows",  2, {1},    Qt::Key_End,  Qt::NoModifier,      last, {last}},
        {"Ctrl+Home",                         7, {},     Qt::Key_Home, Qt::ControlModifier, 0,    {0}},
        {"Ctrl+End",                          7, {},     Qt::Key_End,  Qt::ControlModifier, last, {last}},
        {"Shift+Home",                        7, {},     Qt::Key_Home, Qt::ShiftModifier,   0,    Range(0, 7)},
        {"Shift+End",                         7, {},     Qt::Key_End,  Qt::ShiftModifier,   last, Range(7, last)},
        {"Shift+Down",                        7, {},     Qt::Key_Down, Qt::ShiftModifier,   -1,   {}},
    };
    // clang-format on
    for (const auto& d : kDisplays) {
        ctrl->SetViewType(d.type);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            StartAt(c.current, c.alsoSelected);
            QTest::keyClick(View(), c.key, c.modifiers);
            if (c.expectedCurrent >= 0) {
                EXPECT_EQ(Current(), c.expectedCurrent);
                EXPECT_EQ(ctrl->GetSelectedItems(), c.expectedSelected);
            } else {
                // Down in the icons goes to the item below: every row between is taken in.
                EXPECT_GT(Current(), c.current);
                EXPECT_EQ(ctrl->GetSelectedItems(), Range(c.current, Current()));
            }
            EXPECT_EQ(QApplication::focusWidget(), View());
        }
    }
}

TEST_F(ListKeys, PageKeysMoveByAPageOfRows) {
    for (const auto& d : kDisplays) {
        ctrl->SetViewType(d.type);
        SCOPED_TRACE(d.name);
        StartAt(0);
        QTest::keyClick(View(), Qt::Key_PageDown);
        const int page = Current();
        EXPECT_GT(page, 1);
        EXPECT_LT(page, kRows - 1);
        EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{page}));
        QTest::keyClick(View(), Qt::Key_PageUp);
        EXPECT_EQ(Current(), 0);
        EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{0}));
        QTest::keyClick(View(), Qt::Key_PageDown, Qt::ShiftModifier);
        EXPECT_EQ(Current(), page);
        EXPECT_EQ(ctrl->GetSelectedItems(), Range(0, page));
        // Shift+Page Up from there goes back over the same rows.
        QTest::keyClick(View(), Qt::Key_PageUp, Qt::ShiftModifier);
        EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{0}));
    }
}

TEST_F(ListKeys, TabLeavesTheListAndKeepsItsSelection) {
    for (const auto& d : kDisplays) {
        ctrl->SetViewType(d.type);
        // clang-format off
        const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; QWidget* next; const char* name; } cases[] = {
            {Qt::Key_Tab,     Qt::NoModifier,    after,  "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, before, "Shift+Tab"},
        };
        // clang-format on
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            StartAt(4, {2, 3});
            QTest::keyClick(View(), c.key, c.modifiers);
            EXPECT_EQ(QApplication::focusWidget(), c.next);
            EXPECT_EQ(ctrl->GetSelectedItems(), (std::vector<int>{2, 3, 4}));
            EXPECT_EQ(Current(), 4);
        }
    }
}

}  // namespace
