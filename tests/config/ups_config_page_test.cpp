// The "UPS Configuration" page inside a real "Configure" sheet offscreen: its controls and lists in three
// languages, each apply box enabling only its own control, the test-type rule for the minutes, and the
// copy of every member into the UPS settings record.
#include "config/ups_config_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "config/cfg_sheet.h"
#include "res/app_resources.h"
#include "tests/app/qt_test_app.h"
#include "webcfg/cfg_data.h"
#include "webcfg/page_kinds.h"

namespace {

// Operates the UPS page inside a real sheet with mouse and key events and follows the choices to
// the settings record and on to the page plan. The table pairs each tick box with its caption and
// the control it switches, so the tests can loop over it. The usual path is Tick, then Choose or
// Type, then OK, then the sheet's CopyTo into a _CfgData, and in the last test MakePagePlan on
// that record. Ticking comes first because key presses have no effect on a disabled control.
struct Setting {
    UINT check;
    const char* letter;
    const char* label;
    UINT value;
};
// clang-format off
const Setting kSettings[] = {
    {1004, "&B.", "UPS Communication Type",                         1005},
    {1006, "&C.", "Number of Batteries",                            1100},
    {1007, "&D.", "Battery Full Charge Voltage (V)",                1003},
    {1009, "&E.", "Battery Exhausted Charge Voltage (V)",           1010},
    {1011, "&F.", "Date of last battery replacement (yyyy/mm/dd)", 1012},
    {1013, "&G.", "UPS Data Log",                                   1102},
    {1015, "&H.", "Test UPS every",                                 1016},
    {1017, "&I.", "Test UPS on Weekday",                            1018},
    {1019, "&J.", "Start Time of UPS Test (hh:mm)",                 1103},
    {1021, "&K.", "UPS Test Type",                                  1022},
    {1024, "&L.", "Time out after loss of connection",              1025},
    {1026, "&M.", "Critical Load (%)",                              1027},
    {1028, "&N.", "Critical Temperature (Celsius)",                 1029},
    {1030, "&O.", "Critical Capacity (%)",                          1031},
};
// One entry more than the settings table: 1023, the test minutes, has no tick box of its own and
// depends on 1021 together with the list 1022.
const UINT kValueControls[] = {1005, 1100, 1003, 1010, 1012, 1102, 1016, 1018, 1103, 1022, 1023, 1025, 1027,
                               1029, 1031};
// clang-format on

class UpsConfigPage : public ::testing::Test {
public:
    // The language is set before Open, because a page takes its texts in the language that is
    // current when it is built.
    void SetUp() override {
        TestApp();
        CAppResources::SetLanguage(ResLanguage::English);
        Open();
    }
    // The language setting is shared by the whole process, and the list test ends in Simplified
    // Chinese, so it is put back for the tests that follow.
    void TearDown() override { CAppResources::SetLanguage(ResLanguage::English); }
    // Can be called again within a test to start with untouched controls. The old sheet is
    // destroyed first, and page is looked up anew because the old pointer went with it.
    void Open() {
        sheet.reset();
        sheet = std::make_unique<CCfgSheet>(QStringLiteral("Configure"), nullptr, 0);
        sheet->show();
        page = sheet->FindPage<CUPSConfigPage>();
        ASSERT_NE(page, nullptr);
    }
    // This and the two helpers below give null when the id is unknown or belongs to another kind
    // of widget.
    QCheckBox* Check(UINT id) { return qobject_cast<QCheckBox*>(page->GetDlgItem(id)); }
    QLineEdit* Edit(UINT id) { return qobject_cast<QLineEdit*>(page->GetDlgItem(id)); }
    QComboBox* List(UINT id) { return qobject_cast<QComboBox*>(page->GetDlgItem(id)); }
    // A click toggles, so calling this twice on one box clears it again.
    void Tick(UINT id) { QTest::mouseClick(Check(id), Qt::LeftButton); }
    // Chooses an entry the way a user does, so that the page hears of the change.
    void Choose(UINT id, int index) {
        // Steps with the arrow keys until the index is reached. The list must be enabled and the
        // index must exist in it, otherwise the loops would not end.
        QComboBox* box = List(id);
        box->setFocus();
        while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
    }
    // Sends real key presses, so the edit must be enabled first and its input rules apply, unlike
    // with setText.
    void Type(UINT id, const char* s) {
        Edit(id)->clear();
        QTest::keyClicks(Edit(id), s);
    }
    void OK() {
        // Finds the button by its role rather than its caption, so the helper does not depend on
        // the language.
        for (QAbstractButton* b : sheet->Buttons()->buttons())
            if (sheet->Buttons()->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
        ASSERT_EQ(sheet->result(), QDialog::Accepted);
    }

    std::unique_ptr<CCfgSheet> sheet;
    // Belongs to the sheet and is valid only until the next Open.
    CUPSConfigPage* page = nullptr;
};

TEST_F(UpsConfigPage, ControlsTextsAndGroups) {
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.label);
        ASSERT_NE(Check(s.check), nullptr);
        EXPECT_EQ(Check(s.check)->text(), s.letter);
        EXPECT_TRUE(Check(s.check)->isEnabled());
        // Captions are found by object name, built from the id of the tick box: "label:1004" for
        // the first row. The box itself shows just the letter.
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("label:%1").arg(s.check))->text(), s.label);
    }
    const char* groups[] = {"UPS Properties", "UPS Recorded", "Test UPS", "Warning Threshold Value"};
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("group:%1").arg(g))->title(), groups[g]);
    EXPECT_EQ(page->findChild<QLabel*>("unit:1102")->text(), "minute(s)");
    EXPECT_EQ(page->findChild<QLabel*>("unit:1023")->text(), "minute(s)");
    // Nothing is ticked yet, so all 15 value controls must be disabled, the test minutes included.
    for (UINT id : kValueControls) EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    for (UINT id : {1005u, 1016u, 1018u, 1022u, 1025u}) {
        EXPECT_EQ(List(id)->currentIndex(), 0) << id;
        EXPECT_FALSE(List(id)->isEditable()) << id;
    }
}

TEST_F(UpsConfigPage, ListsInEachLanguage) {
    // Each row checks one entry at a fixed position plus the length of its list, so a missing,
    // extra or shifted entry shows up even though not every entry is named.
    struct Case {
        ResLanguage language;
        UINT list;
        int count;
        int index;
        const char* entry;
    };
    // clang-format off
    const Case cases[] = {
        {ResLanguage::English,            1005, 13, 0,  "Contact Closure"},
        {ResLanguage::English,            1005, 13, 12, "Online-Tri"},
        {ResLanguage::English,            1016, 3,  2,  "2 Weeks"},
        {ResLanguage::English,            1018, 7,  6,  "Saturday"},
        {ResLanguage::English,            1022, 3,  2,  "Deep battery test until pre-set schedule"},
        {ResLanguage::English,            1025, 11, 0,  "30 seconds"},
        {ResLanguage::English,            1025, 11, 10, "10 minutes"},
        {ResLanguage::TraditionalChinese, 1005, 13, 0,  "乾接點"},
        {ResLanguage::TraditionalChinese, 1016, 3,  1,  "每週"},
        {ResLanguage::TraditionalChinese, 1018, 7,  0,  "星期日"},
        {ResLanguage::TraditionalChinese, 1022, 3,  0,  "10 秒測試"},
        {ResLanguage::TraditionalChinese, 1025, 11, 1,  "1 分鐘"},
        {ResLanguage::SimplifiedChinese,  1005, 13, 5,  "Ombrisk Three Phase"},
        {ResLanguage::SimplifiedChinese,  1016, 3,  2,  "每两周"},
        {ResLanguage::SimplifiedChinese,  1018, 7,  6,  "星期六"},
        {ResLanguage::SimplifiedChinese,  1022, 3,  1,  "测试至电池电量低"},
        {ResLanguage::SimplifiedChinese,  1025, 11, 10, "10 分钟"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CAppResources::SetLanguage(c.language);
        // Built after the language is set, and without a sheet: the controls and their lists exist
        // as soon as the constructor is done.
        CUPSConfigPage fresh;
        auto* box = qobject_cast<QComboBox*>(fresh.GetDlgItem(c.list));
        ASSERT_EQ(box->count(), c.count);
        EXPECT_EQ(box->itemText(c.index), QString::fromUtf8(c.entry));
    }
}

// Each box enables only its own value control, and the value survives the untick.
TEST_F(UpsConfigPage, EachApplyBoxEnablesOnlyItsOwnControl) {
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.label);
        Tick(s.check);
        // Compares all 15 controls against the one that belongs to the box. For 1021 that is the
        // list 1022 alone; the minutes in 1023 stay off because the list still stands on its first
        // entry.
        for (UINT id : kValueControls) EXPECT_EQ(page->GetDlgItem(id)->isEnabled(), id == s.value) << id;
        Tick(s.check);
        for (UINT id : kValueControls) EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    }
}

TEST_F(UpsConfigPage, TestMinutesOnlyWithTheDeepBatteryTest) {
    // The minutes are enabled only while box 1021 is ticked and the list stands on index 2. The
    // steps below break one condition at a time and restore it.
    Tick(1021);
    EXPECT_TRUE(List(1022)->isEnabled());
    EXPECT_FALSE(Edit(1023)->isEnabled()) << "10-Second Test chosen";
    Choose(1022, 2);
    EXPECT_TRUE(Edit(1023)->isEnabled());
    Type(1023, "30");
    Choose(1022, 1);
    EXPECT_FALSE(Edit(1023)->isEnabled());
    // Disabling the edit does not clear it, so the typed minutes are there again when the deep
    // test is chosen once more.
    EXPECT_EQ(Edit(1023)->text(), "30");
    Choose(1022, 2);
    EXPECT_TRUE(Edit(1023)->isEnabled());
    Tick(1021);
    EXPECT_FALSE(List(1022)->isEnabled());
    EXPECT_FALSE(Edit(1023)->isEnabled());
    // Ticked again while the deep test is still chosen: both come back.
    Tick(1021);
    EXPECT_TRUE(Edit(1023)->isEnabled());
    Choose(1022, 0);
    OK();
    EXPECT_EQ(page->m_nTestType, 0);
    // The member takes the text of the edit even while it is disabled; leaving the minutes out for
    // other test types happens later, in the page plan.
    EXPECT_EQ(page->m_strTestMinutes, "30") << "the minutes stay although another type was chosen";
    EXPECT_EQ(page->m_bTestType, 1);
}

TEST_F(UpsConfigPage, EveryMemberReachesTheRecord) {
    // Ticks all 14 boxes first, since the entries below are made with key presses that need
    // enabled controls.
    for (const Setting& s : kSettings) Tick(s.check);
    Choose(1005, 12);
    Type(1100, "3");
    Type(1003, "54.6");
    Type(1010, "40.5");
    Type(1012, "2026/12/19");
    Type(1102, "10");
    Choose(1016, 2);
    Choose(1018, 6);
    Type(1103, "23:30");
    // Has to come before the minutes are typed, because index 2 is what enables their edit.
    Choose(1022, 2);
    Type(1023, "45");
    Choose(1025, 10);
    Type(1027, "80");
    Type(1029, "40");
    Type(1031, "20");
    OK();
    _CfgData cfg;
    sheet->CopyTo(cfg);
    const _CfgUPS& u = cfg.m_UPS;
    EXPECT_EQ(cfg.m_bPartUPS, 1);
    // The sheet copies its other pages too; with nothing ticked there, their part flags must stay
    // 0.
    EXPECT_EQ(cfg.m_bPartSchedule, 0);
    // Each flag counts 1, so a single flag lost on the way would give 13.
    EXPECT_EQ(u.m_bUpsType + u.m_bBatteryCount + u.m_bFullChargeVolt + u.m_bLowChargeVolt + u.m_bBatteryDate +
                  u.m_bDataLog + u.m_bTestPeriod + u.m_bTestWeekday + u.m_bTestTime + u.m_bTestType +
                  u.m_bTimeout + u.m_bCriticalLoad + u.m_bCriticalTemp + u.m_bCriticalCapacity,
              14);
    EXPECT_EQ(u.m_nUpsType, 12);
    EXPECT_EQ(u.m_strBatteryCount, "3");
    EXPECT_EQ(u.m_strFullChargeVolt, "54.6");
    EXPECT_EQ(u.m_strLowChargeVolt, "40.5");
    EXPECT_EQ(u.m_strBatteryDate, "2026/12/19");
    EXPECT_EQ(u.m_strDataLog, "10");
    EXPECT_EQ(u.m_nTestPeriod, 2);
    EXPECT_EQ(u.m_nTestWeekday, 6);
    EXPECT_EQ(u.m_strTestTime, "23:30");
    EXPECT_EQ(u.m_nTestType, 2);
    EXPECT_EQ(u.m_strTestMinutes, "45");
    EXPECT_EQ(u.m_nTimeout, 10);
    EXPECT_EQ(u.m_strCriticalLoad, "80");
    EXPECT_EQ(u.m_strCriticalTemp, "40");
    EXPECT_EQ(u.m_strCriticalCapacity, "20");
}

TEST_F(UpsConfigPage, NothingTickedGivesFirstEntriesAndNoPart) {
    OK();
    _CfgData cfg;
    // Old values are put in first, so that the 0 and the empty text below can only come from the
    // copy. The unticked lists deliver the index they show, which is 0.
    cfg.m_UPS.m_nTimeout = 7;
    cfg.m_UPS.m_strDataLog = "old";
    sheet->CopyTo(cfg);
    EXPECT_EQ(cfg.m_bPartUPS, 0);
    EXPECT_EQ(cfg.m_UPS.m_nTimeout, 0);
    EXPECT_EQ(cfg.m_UPS.m_nUpsType, 0);
    EXPECT_EQ(cfg.m_UPS.m_strDataLog, "") << "every field is overwritten, ticked or not";
}

// What the agent's page receives for choices made through the widgets: the page's copy feeds the UPS
// page's plan, which writes a row only for a ticked box.
TEST_F(UpsConfigPage, TheChoicesReachTheAgentPagePlan) {
    // A case is a set of user actions and the exact rows expected from them. The actions get the
    // fixture as a parameter because the lambdas are built without capturing it.
    struct Case {
        const char* name;
        std::function<void(UpsConfigPage&)> choose;
        std::vector<std::pair<const char*, const char*>> rows;  // field and value, in the page's order
    };
    const Case cases[] = {
        {"nothing ticked", [](UpsConfigPage&) {}, {}},
        {"only the UPS type",
         [](UpsConfigPage& t) {
             t.Tick(1004);
             t.Choose(1005, 7);
         },
         {{"$ups_type", "7"}}},
        {"test type 1 with minutes typed: no minutes",
         [](UpsConfigPage& t) {
             // The minutes can be typed only while the deep test is chosen. Going back to type 1
             // keeps them in the edit, yet no row for them may appear in the plan.
             t.Tick(1021);
             t.Choose(1022, 2);
             t.Type(1023, "45");
             t.Choose(1022, 1);
         },
         {{"$config_test_type", "1"}}},
        {"deep test with empty minutes",
         [](UpsConfigPage& t) {
             // With the deep test the minutes row is written even when the edit is empty; the
             // value is then an empty text.
             t.Tick(1021);
             t.Choose(1022, 2);
         },
         {{"$config_test_type", "2"}, {"$config_test_pre_time", ""}}},
        {"periods none, a text left ticked empty, an unticked text",
         [](UpsConfigPage& t) {
             // The period list is left on index 0, which goes out as 4, while index 2 in the next
             // case goes out as 2. So the number sent is not simply the list index.
             t.Tick(1015);
             t.Tick(1026);
             t.Tick(1028);
             t.Type(1029, "40");
             t.Tick(1028);
         },
         {{"$config_test_period", "4"}, {"$ups_max_ovload", ""}}},
        {"two weeks",
         [](UpsConfigPage& t) {
             t.Tick(1015);
             t.Choose(1016, 2);
         },
         {{"$config_test_period", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each case, as ticks and texts of the case before would otherwise add
        // rows.
        Open();
        c.choose(*this);
        OK();
        _CfgData cfg;
        sheet->CopyTo(cfg);
        // The part flag follows the ticks: without one it is 0, and the plan then has no rows
        // either.
        EXPECT_EQ(cfg.m_bPartUPS, c.rows.empty() ? 0 : 1);
        CFillPlan plan = MakePagePlan(cfg, CFGPAGE_UPS);
        EXPECT_EQ(plan.strPage, "ups_property.htm");
        // Stops here on a different number of rows, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(plan.m_rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(plan.m_rows[i].strName, c.rows[i].first);
            const CFillValue& v = plan.m_rows[i].value;
            // Numbers are turned into text for the comparison, so the table can hold both kinds as
            // strings: 7 is compared as "7".
            EXPECT_EQ(v.kind == FillValueKind::Text ? v.strText : std::to_string(v.nNumber),
                      c.rows[i].second);
        }
    }
}

}  // namespace
