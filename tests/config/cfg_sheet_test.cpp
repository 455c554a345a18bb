// The "Configure" sheet through its widgets offscreen: its tabs and buttons, the page conventions (a page's
// OK only once shown, tick/untick, m_bChanged, fresh openings, Cancel), the container pages' tabs, and the
// copy of the pages into the settings record.
#include "config/cfg_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "config/cfg_container_page.h"
#include "config/cfg_page_ids.h"
#include "config/cfg_sheet_pages.h"
#include "config/control_binder.h"
#include "config/ups_config_page.h"
#include "res/app_resources.h"
#include "tests/app/qt_test_app.h"
#include "webcfg/cfg_data.h"

namespace {

// Looks a button up by its role and not its text, so the same helper serves the tests in any
// language. A role without a button gives nullptr, which the check for a missing Apply button
// relies on.
QPushButton* ButtonOf(CCfgSheet& sheet, QDialogButtonBox::ButtonRole role) {
    for (QAbstractButton* b : sheet.Buttons()->buttons())
        if (sheet.Buttons()->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

class CfgSheet : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        CAppResources::SetLanguage(ResLanguage::English);
    }
    std::unique_ptr<CCfgSheet> Open(UINT selectPage = 0) {
        auto sheet = std::make_unique<CCfgSheet>(QStringLiteral("Configure"), nullptr, selectPage);
        sheet->show();
        return sheet;
    }
    static CUPSConfigPage* Ups(CCfgSheet& sheet) { return sheet.FindPage<CUPSConfigPage>(); }
    static QCheckBox* Check(CCfgSheetPage* page, UINT id) {
        return qobject_cast<QCheckBox*>(page->GetDlgItem(id));
    }
    static QLineEdit* Edit(CCfgSheetPage* page, UINT id) {
        return qobject_cast<QLineEdit*>(page->GetDlgItem(id));
    }
    static void ClickOK(CCfgSheet& sheet) { ButtonOf(sheet, QDialogButtonBox::AcceptRole)->click(); }
};

TEST_F(CfgSheet, EightTabsInOrderWithOKAndCancelOnly) {
    auto sheet = Open();
    EXPECT_EQ(sheet->windowTitle(), "Configure");
    const char* titles[] = {
        "UPS Configuration", "UPS On/Off Schedule", "SNMP", "Email", "SMS", "System Time", "Modem",
        "Sorvandik II"};
    ASSERT_EQ(sheet->TabControl()->count(), 8);
    ASSERT_EQ(sheet->GetPageCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sheet->TabControl()->tabText(i), titles[i]);
        EXPECT_TRUE(sheet->TabControl()->widget(i)->isAncestorOf(sheet->GetPage(i))) << i;
    }
    EXPECT_EQ(sheet->TabControl()->currentIndex(), 0);
    ASSERT_EQ(sheet->Buttons()->buttons().size(), 2);
    EXPECT_EQ(ButtonOf(*sheet, QDialogButtonBox::AcceptRole)->text(), "OK");
    EXPECT_EQ(ButtonOf(*sheet, QDialogButtonBox::RejectRole)->text(), "Cancel");
    EXPECT_EQ(ButtonOf(*sheet, QDialogButtonBox::ApplyRole), nullptr);
}

TEST_F(CfgSheet, TabTitlesInTheUserInterfaceLanguage) {
    // The language is chosen before the sheet is made, because the titles are given to the tabs
    // while it is being built.
    CAppResources::SetLanguage(ResLanguage::SimplifiedChinese);
    auto sheet = Open();
    EXPECT_EQ(sheet->TabControl()->tabText(0), QString::fromUtf8("UPS 配置"));
    EXPECT_EQ(ButtonOf(*sheet, QDialogButtonBox::AcceptRole)->text(), QString::fromUtf8("确定"));
}

// OK at once: only the first page was shown and nothing ticked, so every part flag is 0; the shown page's
// lists read their first entry.
TEST_F(CfgSheet, OKAtOnceGivesEightPartFlagsZero) {
    auto sheet = Open();
    ClickOK(*sheet);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    _CfgData cfg;
    // The flags start at 1 so that the zeros found later prove CopyTo wrote them; a fresh record
    // could already hold 0.
    cfg.m_bPartUPS = cfg.m_bPartSchedule = cfg.m_bPartSNMP = cfg.m_bPartEmail = 1;
    cfg.m_bPartSMS = cfg.m_bPartTime = cfg.m_bPartModem = cfg.m_bPartEnvironment = 1;
    sheet->CopyTo(cfg);
    EXPECT_FALSE(cfg.AnyPart());
    for (int i = 0; i < sheet->GetPageCount(); ++i) EXPECT_EQ(sheet->GetPage(i)->m_bChanged, 0) << i;
    CUPSConfigPage* ups = Ups(*sheet);
    // These indexes start at -1, as the next test shows, so 0 means that OK read the shown page's
    // lists.
    EXPECT_EQ(ups->m_nUpsType, 0);
    EXPECT_EQ(ups->m_nTestPeriod, 0);
    EXPECT_EQ(ups->m_nTestWeekday, 0);
    EXPECT_EQ(ups->m_nTestType, 0);
    EXPECT_EQ(ups->m_nTimeout, 0);
    // Starts at 1 because page 0 was the one shown. OK must not initialize the other pages just to
    // read them.
    for (int i = 1; i < sheet->GetPageCount(); ++i) EXPECT_FALSE(sheet->GetPage(i)->IsInitialized()) << i;
}

TEST_F(CfgSheet, APageNeverShownKeepsItsStartValues) {
    // Opening on tab 1 leaves the UPS page, which is page 0, unshown. OK then skips it, and its
    // members keep the -1 they were constructed with.
    auto sheet = Open(1);
    CUPSConfigPage* ups = Ups(*sheet);
    EXPECT_FALSE(ups->IsInitialized());
    ClickOK(*sheet);
    EXPECT_EQ(ups->m_bChanged, 0);
    EXPECT_EQ(ups->m_nUpsType, -1);
    EXPECT_EQ(ups->m_nTestPeriod, -1);
    EXPECT_EQ(ups->m_nTestWeekday, -1);
    EXPECT_EQ(ups->m_nTestType, -1);
    EXPECT_EQ(ups->m_nTimeout, -1);
    _CfgData cfg;
    cfg.m_bPartUPS = 1;
    sheet->CopyTo(cfg);
    EXPECT_EQ(cfg.m_bPartUPS, 0);
    // The index -1 is 0xFFFFFFFF as a 32-bit value, and the record keeps the low half, 0xFFFF. A
    // reader of the record sees 65535 for a list that was never read.
    EXPECT_EQ(cfg.m_UPS.m_nUpsType, 0xFFFF) << "the index's low 16 bits";
}

// Tick, type, untick: the value stays in the member and is copied, but the flag is 0 and so is the part.
TEST_F(CfgSheet, UntickingKeepsTheValueAndLeavesTheFlagClear) {
    auto sheet = Open();
    CUPSConfigPage* ups = Ups(*sheet);
    // Box 1006 governs edit 1100. A real mouse click is sent so that the page's own handler
    // enables the edit; the assertion after it matters because a disabled edit takes no keys.
    QTest::mouseClick(Check(ups, 1006), Qt::LeftButton);
    ASSERT_TRUE(Edit(ups, 1100)->isEnabled());
    QTest::keyClicks(Edit(ups, 1100), "4");
    QTest::mouseClick(Check(ups, 1006), Qt::LeftButton);
    EXPECT_FALSE(Edit(ups, 1100)->isEnabled());
    EXPECT_EQ(Edit(ups, 1100)->text(), "4");
    ClickOK(*sheet);
    EXPECT_EQ(ups->m_bBatteryCount, 0);
    // OK reads the edit although it is disabled, so the text and its apply flag are independent:
    // here "4" is stored beside a flag of 0. Code that uses the value has to look at the flag
    // first.
    EXPECT_EQ(ups->m_strBatteryCount, "4");
    EXPECT_EQ(ups->m_bChanged, 0);
    _CfgData cfg;
    sheet->CopyTo(cfg);
    EXPECT_EQ(cfg.m_bPartUPS, 0);
    EXPECT_EQ(cfg.m_UPS.m_bBatteryCount, 0);
    EXPECT_EQ(cfg.m_UPS.m_strBatteryCount, "4");
}

TEST_F(CfgSheet, ABoxLeftTickedMarksThePageChangedEvenWithAnEmptyValue) {
    auto sheet = Open();
    CUPSConfigPage* ups = Ups(*sheet);
    // The box is ticked and nothing is typed into its edit. The tick alone decides m_bChanged, and
    // the empty string is copied as it is.
    QTest::mouseClick(Check(ups, 1028), Qt::LeftButton);
    ClickOK(*sheet);
    EXPECT_EQ(ups->m_bChanged, 1);
    _CfgData cfg;
    sheet->CopyTo(cfg);
    EXPECT_EQ(cfg.m_bPartUPS, 1);
    EXPECT_EQ(cfg.m_UPS.m_bCriticalTemp, 1);
    EXPECT_EQ(cfg.m_UPS.m_strCriticalTemp, "");
    // The flags are 0 or 1, so a sum of 0 shows that none of these three parts was marked by the
    // change on the UPS page.
    EXPECT_EQ(cfg.m_bPartSchedule + cfg.m_bPartSNMP + cfg.m_bPartEnvironment, 0);
}

TEST_F(CfgSheet, CancelAfterChangesRunsNoPageOK) {
    auto sheet = Open();
    CUPSConfigPage* ups = Ups(*sheet);
    QTest::mouseClick(Check(ups, 1006), Qt::LeftButton);
    QTest::keyClicks(Edit(ups, 1100), "4");
    ButtonOf(*sheet, QDialogButtonBox::RejectRole)->click();
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_EQ(ups->m_bChanged, 0);
    EXPECT_EQ(ups->m_strBatteryCount, "") << "typed text is read only by an OK";
}

TEST_F(CfgSheet, ASecondOpeningShowsNoTraceOfTheFirst) {
    {
        // The inner scope destroys the first sheet before the second is made, so a value that came
        // back could only have been kept outside the sheet.
        auto first = Open();
        CUPSConfigPage* ups = Ups(*first);
        QTest::mouseClick(Check(ups, 1004), Qt::LeftButton);
        auto* list = qobject_cast<QComboBox*>(ups->GetDlgItem(1005));
        list->setFocus();
        // Down on the focused, closed list moves it from entry 0 to entry 1, which gives the
        // m_nUpsType of 1 asserted below.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(Check(ups, 1013), Qt::LeftButton);
        QTest::keyClicks(Edit(ups, 1102), "15");
        ClickOK(*first);
        // These two assertions guard the rest of the test: unless the first sheet really took the
        // changes, finding none in the second would prove nothing.
        ASSERT_EQ(ups->m_nUpsType, 1);
        ASSERT_EQ(ups->m_bChanged, 1);
    }
    auto second = Open();
    CUPSConfigPage* ups = Ups(*second);
    EXPECT_FALSE(Check(ups, 1004)->isChecked());
    EXPECT_FALSE(Check(ups, 1013)->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox*>(ups->GetDlgItem(1005))->currentIndex(), 0);
    EXPECT_EQ(Edit(ups, 1102)->text(), "");
    EXPECT_FALSE(Edit(ups, 1102)->isEnabled());
    EXPECT_EQ(ups->m_bChanged, 0);
}

// Every value of every page reaches a field of the page's settings record, of a type that holds it, through
// a result member of a container page; no two values go to one member.
TEST_F(CfgSheet, EveryValueGoesToAFieldOfItsOwn) {
    auto sheet = Open();
    _CfgData cfg;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        CCfgSheetPage* page = sheet->GetPage(i);
        const CfgPageKindRow& kind = g_cfgPageKinds[page->PageKind()];
        ASSERT_NE(kind.cfgPart, nullptr) << i;
        void* record = kind.pfnRecord(cfg);
        auto* container = dynamic_cast<CCfgContainerPage*>(page);
        std::vector<CCfgTab*> tabs{page};
        if (container) tabs = container->Tabs();
        std::set<void*> fields, results;
        size_t values = 0;
        for (CCfgTab* tab : tabs) {
            const ControlTable& table = tab->Binder().Table();
            for (size_t r = 0; r < table.rowCount; ++r) {
                const ControlRow& row = table.rows[r];
                if (!row.member.at) continue;
                ++values;
                const std::string where = std::to_string(i) + "/" + std::to_string(row.id);
                MemberRef source = row.member;
                if (container) {
                    ASSERT_NE(row.result.at, nullptr) << where;
                    EXPECT_TRUE(MemberTypesFit(row.member.type, row.result.type)) << where;
                    EXPECT_TRUE(results.insert(row.result.at(dynamic_cast<void*>(page))).second) << where;
                    source = row.result;
                } else {
                    EXPECT_EQ(row.result.at, nullptr) << where;
                }
                ASSERT_NE(row.field.at, nullptr) << where;
                EXPECT_TRUE(MemberTypesFit(source.type, row.field.type)) << where;
                EXPECT_TRUE(fields.insert(row.field.at(record)).second) << where;
            }
        }
        EXPECT_GT(values, 0u) << i;
    }
}

// A container page with two tabs of its own, to show the container conventions with real widgets.
struct TestTab : CCfgTab {
    explicit TestTab(UINT dialog) : table{dialog, rows, 3, texts, 0} {
        rows[0] = {CtrlKind::Check, 1001, Member<&TestTab::m_bApply>(), 0, 0, 0, {-1, 0, 0, 1}};
        rows[1] = {CtrlKind::Edit, 1002, Member<&TestTab::m_strValue>(), 0, 0, 1001, {-1, 0, 1, 1}};
        rows[2] = {CtrlKind::List, 1003, Member<&TestTab::m_nIndex>(), 0, 0, 1001, {-1, 1, 1, 1}};
        InitControls(table, this);
        qobject_cast<QComboBox*>(GetDlgItem(1003))->addItems({"one", "two"});
    }
    void OnInitDialog() override {
        ++inits;
        CCfgTab::OnInitDialog();
    }
    BOOL m_bApply = 0;
    CString m_strValue;
    int m_nIndex = -1;
    int inits = 0;
    ControlRow rows[3];
    DialogTextRow texts[1] = {};
    ControlTable table;
};

// The tabs are members, so they are destroyed before the base widget. A Qt child leaves its parent
// when it is destroyed, and the container therefore does not delete them a second time. The order
// of the AddTab calls gives the tab indexes, 0 and 1.
struct TestContainer : CCfgContainerPage {
    TestContainer() {
        AddTab(&first, "first");
        AddTab(&second, "second");
    }
    void CopyTo(_CfgData&) const override {}
    // Copies what the tabs hold into the page's own results. AnyResultApplied looks at these
    // copies and not at the tabs, so its answer is current only after this has run.
    void CollectResults() override {
        resultApply[0] = first.m_bApply;
        resultApply[1] = second.m_bApply;
        resultIndex[0] = first.m_nIndex;
        resultIndex[1] = second.m_nIndex;
    }
    bool AnyResultApplied() const override { return resultApply[0] || resultApply[1]; }
    TestTab first{9101};
    TestTab second{9102};
    BOOL resultApply[2] = {};
    // Starts at -1 so that the 0 expected after OnOK proves the second tab was read and collected.
    int resultIndex[2] = {-1, -1};
};

TEST_F(CfgSheet, AContainerActivatesEveryTabOnceAndReadsThemAllOnOK) {
    TestContainer page;
    page.show();
    EXPECT_EQ(page.first.inits, 1);
    EXPECT_EQ(page.second.inits, 1);
    EXPECT_EQ(page.EmbeddedSheet()->currentIndex(), 0);
    page.EmbeddedSheet()->setCurrentIndex(1);
    page.EmbeddedSheet()->setCurrentIndex(0);
    EXPECT_EQ(page.second.inits, 1) << "a tab is made once";
    EXPECT_FALSE(page.second.GetDlgItem(1002)->isEnabled());

    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_bChanged, 0);
    EXPECT_EQ(page.resultIndex[1], 0) << "the tab never opened still shows and gives its first entry";

    // Both tabs use the same control ids, so each control is looked up through its own tab.
    // Ticking the second tab's box must leave the first tab's edit disabled.
    QTest::mouseClick(qobject_cast<QCheckBox*>(page.second.GetDlgItem(1001)), Qt::LeftButton);
    EXPECT_TRUE(page.second.GetDlgItem(1002)->isEnabled());
    EXPECT_FALSE(page.first.GetDlgItem(1002)->isEnabled());
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_bChanged, 1);
}

// A page with a field that is checked, to show how the sheet's OK meets a failing field.
struct CheckedPage : CCfgSheetPage {
    explicit CheckedPage(QWidget* parent = nullptr) : CCfgSheetPage(parent) { InitControls(table, this); }
    void CopyTo(_CfgData&) const override {}
    UINT m_nPort = 80;
    ControlRow rows[1] = {
        {CtrlKind::Number, 1010, Member<&CheckedPage::m_nPort>(), 1, 64000, 0, {-1, 0, 0, 1}}};
    ControlTable table{9200, rows, 1, nullptr, 0};
};

}  // namespace

namespace {

// clang-format off
const CfgPageRow kCheckedPages[] = {
    {IDD_CFG_UPS, {"UPS Configuration", "", ""}, &NewCfgPage<CUPSConfigPage>},
    {9200,        {"checked", "", ""},           &NewCfgPage<CheckedPage>},
};
// clang-format on

// The sheet's OK stops at a page whose field fails, shows that page and its one message, and stays
// open; switching pages never stops at such a field.
TEST_F(CfgSheet, OKStaysOpenOnThePageWithAFailingField) {
    CCfgSheet sheet(QStringLiteral("Configure"), nullptr, 0, kCheckedPages, 2);
    sheet.show();
    ASSERT_EQ(sheet.TabControl()->count(), 2);
    auto* checked = sheet.FindPage<CheckedPage>();
    ASSERT_NE(checked, nullptr);
    sheet.TabControl()->setCurrentIndex(1);
    qobject_cast<QLineEdit*>(checked->GetDlgItem(1010))->setText("70000");
    sheet.TabControl()->setCurrentIndex(0);
    EXPECT_EQ(sheet.TabControl()->currentIndex(), 0) << "switching pages is never refused";

    ClickOK(sheet);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.TabControl()->currentIndex(), 1);
    auto boxes = checked->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    boxes.front()->button(QMessageBox::Ok)->click();

    qobject_cast<QLineEdit*>(checked->GetDlgItem(1010))->setText("8080");
    ClickOK(sheet);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(checked->m_nPort, 8080u);
}

}  // namespace
