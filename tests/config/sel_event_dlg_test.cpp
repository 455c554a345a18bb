// The event chooser through its widgets: what a row shows when handed in, the buttons and mnemonics, and
// what the "Select" procedure stores back into the row and its events-chosen flag.
#include "config/sel_event_dlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <vector>

#include "config_test_util.h"

namespace {

using Row = std::array<int, kEventCount>;

Row Filled(int v) {
    Row r;
    r.fill(v);
    return r;
}

Row ToRow(const int (&a)[kEventCount]) {
    Row r;
    std::copy(std::begin(a), std::end(a), r.begin());
    return r;
}

Row With(Row r, std::initializer_list<std::pair<int, int>> entries) {
    for (auto [k, v] : entries) r[k] = v;
    return r;
}

// What the dialog shows per pair: 0 Yes, 1 No, -1 neither.
Row Shown(QDialog* dlg) {
    Row shown;
    for (int k = 0; k < kEventCount; ++k) {
        const bool yes = ControlById<QRadioButton>(dlg, CSelEventDlg::YesButtonId(k))->isChecked();
        const bool no = ControlById<QRadioButton>(dlg, CSelEventDlg::NoButtonId(k))->isChecked();
        EXPECT_FALSE(yes && no) << "pair " << k;
        shown[k] = yes ? 0 : no ? 1 : -1;
    }
    return shown;
}

void Click(QDialog* dlg, UINT id) { ControlById<QAbstractButton>(dlg, id)->click(); }

// Presses Alt+mnemonic for each character, one after the other: a mnemonic clicks its button the way a
// click by keyboard does, a moment after the key, so each key waits for the previous click.
void Keys(QDialog* dlg, std::vector<char> mnemonics) {
    QApplication::setActiveWindow(dlg);
    for (size_t i = 0; i < mnemonics.size(); ++i) {
        const char c = mnemonics[i];
        QTimer::singleShot(static_cast<int>(200 * i), dlg, [dlg, c] {
            QTest::keyClick(dlg, static_cast<Qt::Key>(QChar(c).toUpper().unicode()), Qt::AltModifier);
        });
    }
}

struct SelectCase {
    const char* name;
    Row row;
    BOOL chosen;
    Row shownAtOpen;
    std::function<void(QDialog*)> drive;  // must end the dialog
    bool applied;
    Row rowAfter;
    BOOL chosenAfter;
};

void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class SelEventDlgTest : public ::testing::TestWithParam<SelectCase> {
protected:
    void SetUp() override { TestApp(); }
};

TEST_P(SelEventDlgTest, SelectStoresWhatWasApplied) {
    const SelectCase& c = GetParam();
    int row[kEventCount];
    std::copy(c.row.begin(), c.row.end(), row);
    BOOL chosen = c.chosen;
    Row shown{};
    bool driven = false;
    DriveNextModal([&](QDialog* dlg) {
        shown = Shown(dlg);
        driven = true;
        c.drive(dlg);
    });
    const bool applied = CSelEventDlg::SelectForRow(row, chosen);
    ASSERT_TRUE(driven);
    EXPECT_EQ(shown, c.shownAtOpen);
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(ToRow(row), c.rowAfter);
    EXPECT_EQ(chosen, c.chosenAfter);
}

// clang-format off
const SelectCase kSelectCases[] = {
    {"NeverConfirmedRowShowsNoAndAppliesAllNo", Filled(0), FALSE, Filled(1),
     [](QDialog* d) { Click(d, 1); }, true, Filled(0), TRUE},
    {"AllYesStoresYesEverywhere", Filled(0), FALSE, Filled(1),
     [](QDialog* d) { Click(d, IDC_ALL_YES); Click(d, 1); }, true, Filled(1), TRUE},
    {"AllNoAfterAllYes", Filled(1), TRUE, Filled(0),
     [](QDialog* d) { Click(d, IDC_ALL_NO); Click(d, 1); }, true, Filled(0), TRUE},
    {"SavedYesButtonsReopenAsSaved", With(Filled(0), {{0, 1}, {7, 1}}), TRUE,
     With(Filled(1), {{0, 0}, {7, 0}}),
     [](QDialog* d) { Click(d, 1); }, true, With(Filled(0), {{0, 1}, {7, 1}}), TRUE},
    {"CancelKeepsRowAndFlag", With(Filled(0), {{3, 1}}), FALSE, With(Filled(1), {{3, 0}}),
     [](QDialog* d) { Click(d, IDC_ALL_YES); Click(d, CSelEventDlg::NoButtonId(3)); Click(d, 2); },
     false, With(Filled(0), {{3, 1}}), FALSE},
    {"ClosingIsCancel", Filled(0), TRUE, Filled(1),
     [](QDialog* d) { Click(d, IDC_ALL_YES); d->close(); }, false, Filled(0), TRUE},
    {"UnsetPairKeepsItsStoredValue", With(Filled(0), {{4, -1}, {20, -1}}), FALSE,
     With(Filled(1), {{4, -1}, {20, -1}}),
     [](QDialog* d) { Click(d, CSelEventDlg::YesButtonId(20)); Click(d, CSelEventDlg::YesButtonId(9)); Click(d, 1); },
     true, With(Filled(0), {{4, -1}, {9, 1}, {20, 1}}), TRUE},
    {"NoPairSetClearsTheFlagAndKeepsTheRow", Filled(-1), TRUE, Filled(-1),
     [](QDialog* d) { Click(d, 1); }, true, Filled(-1), FALSE},
    {"MnemonicsSelectYesAndPressButtons", Filled(0), FALSE, Filled(1),
     [](QDialog* d) { Keys(d, {'u', 'r', '1', 'z', '2'}); }, true,
     With(Filled(0), {{1, 1}, {13, 1}, {17, 1}, {20, 1}}), TRUE},
    {"MnemonicsOfAllYesAndApply", Filled(0), FALSE, Filled(1),
     [](QDialog* d) { Keys(d, {'3', '2'}); }, true, Filled(1), TRUE},
    {"MnemonicsOfAllNoAndApply", Filled(1), TRUE, Filled(0),
     [](QDialog* d) { Keys(d, {'4', '2'}); }, true, Filled(0), TRUE},
    {"MnemonicOfCancel", Filled(0), FALSE, Filled(1),
     [](QDialog* d) { Keys(d, {'3', '5'}); }, false, Filled(0), FALSE},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SelEventDlgTest, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelEventDlg, ChoicesHandedInAreShownAndReadBack) {
    TestApp();
    CSelEventDlg dlg;
    EXPECT_FALSE(dlg.m_bChosen);
    for (int k = 0; k < kEventCount; ++k) dlg.m_nChoices[k] = k % 3 - 1;
    Row handed = ToRow(dlg.m_nChoices);
    DriveNextModal([&](QDialog* d) {
        EXPECT_EQ(Shown(d), handed);
        // A click on the checked Yes button keeps it checked: a pair never drops back to neither.
        Click(d, CSelEventDlg::YesButtonId(1));
        Click(d, CSelEventDlg::YesButtonId(1));
        Click(d, 1);
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    handed[1] = 0;
    EXPECT_EQ(ToRow(dlg.m_nChoices), handed);
    EXPECT_TRUE(dlg.m_bChosen);
}

TEST(SelEventDlg, ApplyIsTheDefaultButtonAndEveryControlHasItsId) {
    TestApp();
    CSelEventDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "UPS Events");
    auto* ok = ControlById<QPushButton>(&dlg, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "Apply(&2)");
    EXPECT_EQ(ControlById<QPushButton>(&dlg, IDC_ALL_YES)->text(), "All Yes(&3)");
    EXPECT_EQ(ControlById<QPushButton>(&dlg, IDC_ALL_NO)->text(), "All No(&4)");
    EXPECT_EQ(ControlById<QPushButton>(&dlg, 2)->text(), "Cancel(&5)");
    std::vector<UINT> ids;
    for (int k = 0; k < kEventCount; ++k) {
        ids.push_back(CSelEventDlg::YesButtonId(k));
        ids.push_back(CSelEventDlg::NoButtonId(k));
        EXPECT_TRUE(ControlById<QRadioButton>(&dlg, CSelEventDlg::NoButtonId(k))->text().isEmpty());
    }
    for (UINT id : ids) EXPECT_NE(ControlById<QRadioButton>(&dlg, id), nullptr) << id;
    EXPECT_EQ(ControlById<QRadioButton>(&dlg, 1152)->text(), "&Turn Off UPS");
    EXPECT_EQ(ControlById<QRadioButton>(&dlg, 1023)->text(), "&Z.Environmental Humidity Underrun");
}

}  // namespace
