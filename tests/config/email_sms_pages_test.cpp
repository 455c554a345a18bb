// The e-mail and SMS pages through their widgets inside the real "Configure" sheet: the authentication,
// send-on-event and daily report rules, recipients and phones with their "Select" buttons, the indexes OK
// reads, and the copy into the settings with only the chosen rows of applied recipients and phones.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "config/cfg_sheet.h"
#include "config/email_set_page.h"
#include "config/sms_set_page.h"
#include "config/snmp_set_page.h"
#include "config_test_util.h"
#include "res/app_resources.h"

namespace {

// Qt emits activated only when a user picks an entry, and setCurrentIndex alone does not, so it is
// sent by hand for the page's rules to run. The assertion leaves this helper alone; the calling
// test goes on.
void Choose(QWidget* root, UINT id, int index) {
    auto* box = ControlById<QComboBox>(root, id);
    ASSERT_NE(box, nullptr) << id;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing control
// is recorded as a failure and reported as not enabled, without touching the null pointer.
bool Enabled(QWidget* root, UINT id) {
    QWidget* w = ControlById<QWidget>(root, id);
    EXPECT_NE(w, nullptr) << id;
    return w && w->isEnabled();
}

// click() does nothing on a disabled button, so a test must first bring the page into a state
// where the button is usable.
void Click(QWidget* root, UINT id) {
    auto* b = ControlById<QAbstractButton>(root, id);
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

// Applies the chooser with every event at Yes except event `no`.
void ChooseAllYesBut(int no) {
    // Call this before the click that opens the chooser: that click does not return until the
    // dialog closes, so the steps have to be waiting already. "All yes" comes first because it
    // would overwrite the single No.
    DriveNextModal([no](QDialog* d) {
        ControlById<QPushButton>(d, IDC_ALL_YES)->click();
        ControlById<QRadioButton>(d, CSelEventDlg::NoButtonId(no))->click();
        ControlById<QPushButton>(d, 1)->click();
    });
}

class SheetPages : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        sheet = std::make_unique<CCfgSheet>("Configure", nullptr, 0);
        sheet->show();
        email = sheet->FindPage<CEmailSetPage>();
        sms = sheet->FindPage<CSMSSetPage>();
        ASSERT_NE(email, nullptr);
        ASSERT_NE(sms, nullptr);
    }
    void ShowPage(CCfgSheetPage* page) { sheet->SetActivePage(page); }
    bool Ok() {
        sheet->accept();
        return sheet->result() == QDialog::Accepted;
    }
    std::unique_ptr<CCfgSheet> sheet;
    CEmailSetPage* email = nullptr;
    CSMSSetPage* sms = nullptr;
};

TEST_F(SheetPages, PagesNeverShownCopyTheirStartValues) {
    ASSERT_TRUE(Ok());
    _CfgData cfg;
    // Set to TRUE first so that the FALSE found later must have been written by CopyTo.
    cfg.m_bPartEmail = cfg.m_bPartSMS = TRUE;
    sheet->CopyTo(cfg);
    EXPECT_FALSE(cfg.m_bPartEmail);
    EXPECT_FALSE(cfg.m_bPartSMS);
    // The start index -1 becomes 65535 in an unsigned 16-bit field, which keeps "never read" apart
    // from the first entry, 0.
    EXPECT_EQ(cfg.m_Email.m_wAuth, 65535);
    EXPECT_EQ(cfg.m_Email.m_wDataLogOverflow, 65535);
    EXPECT_EQ(cfg.m_SMS.m_wSendOnEvent, 65535);
    EXPECT_FALSE(cfg.m_Email.m_bEmailEventsChosen[0]);
    EXPECT_EQ(cfg.m_Email.m_nEmailEvents[0][0], -1);
    EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[7][20], -1);
}

TEST_F(SheetPages, EmailOkAtOnceReadsTheFirstEntries) {
    // Showing a page is what initializes it and lets OK read it, so each is brought to the front
    // once.
    ShowPage(email);
    ShowPage(sms);
    ASSERT_TRUE(Ok());
    EXPECT_FALSE(email->m_bChanged);
    EXPECT_EQ(email->m_nSsl, 0);
    EXPECT_EQ(email->m_nAuth, 0);
    EXPECT_EQ(email->m_nSendOnEvent, 0);
    EXPECT_EQ(email->m_nDailyReport, 0);
    EXPECT_EQ(email->m_nEventLogOverflow, 0);
    EXPECT_EQ(email->m_nDataLogOverflow, 0);
    EXPECT_FALSE(sms->m_bChanged);
    EXPECT_EQ(sms->m_nSendOnEvent, 0);
    EXPECT_EQ(email->EmbeddedSheet()->tabText(1), "Part 2");
}

TEST_F(SheetPages, EmailAuthenticationListDecidesTheAccountFields) {
    ShowPage(email);
    // Ids repeat between the tabs, so the search starts at the tab and not at the page, where it
    // could find a control of another tab.
    QWidget* t1 = &email->m_tabPart1;
    EXPECT_FALSE(Enabled(t1, 1005));
    Click(t1, 1093);
    EXPECT_TRUE(Enabled(t1, 1005));
    // Ticking the box frees the list, but the account fields also need entry 1 there. The list
    // still shows entry 0, so they stay disabled.
    EXPECT_FALSE(Enabled(t1, 1010));
    Choose(t1, 1005, 1);
    EXPECT_TRUE(Enabled(t1, 1010));
    EXPECT_TRUE(Enabled(t1, 1012));
    Click(t1, 1093);
    EXPECT_FALSE(Enabled(t1, 1005));
    EXPECT_TRUE(Enabled(t1, 1010)) << "the box leaves the account fields as they were";
    Click(t1, 1093);
    // The box must be ticked again before the list is used. Entry 0 is what disables the account
    // fields; clearing the box had not.
    Choose(t1, 1005, 0);
    EXPECT_FALSE(Enabled(t1, 1010));
    EXPECT_FALSE(Enabled(t1, 1012));
}

// Which of the eight address edits, "Select" buttons and boxes are usable.
struct RowsEnabled {
    std::vector<bool> edits, selects, boxes;
    bool operator==(const RowsEnabled& o) const {
        return edits == o.edits && selects == o.selects && boxes == o.boxes;
    }
};

// Taking the table by reference to an array fixes its size at 8 rows of 3 ids, so a table of
// another shape does not compile. The columns are the box, the edit and the "Select" button.
RowsEnabled RowsOf(QWidget* root, const UINT (&ids)[8][3]) {
    RowsEnabled e;
    for (const auto& row : ids) {
        e.boxes.push_back(Enabled(root, row[0]));
        e.edits.push_back(Enabled(root, row[1]));
        e.selects.push_back(Enabled(root, row[2]));
    }
    return e;
}

// GoogleTest finds this function by its argument's type and uses it in failure messages. It prints
// edits, selects and boxes as groups of eight digits, so recipients 5 and 8 with usable boxes read
// "00001001 00001001 11111111".
void PrintTo(const RowsEnabled& e, std::ostream* os) {
    for (auto* v : {&e.edits, &e.selects, &e.boxes}) {
        for (bool b : *v) *os << (b ? '1' : '0');
        *os << ' ';
    }
}

// Rows count from 0, so {4, 7} stands for recipients 5 and 8. A row's edit and button are always
// expected in the same state, and the eight boxes share one.
RowsEnabled Only(std::initializer_list<int> rows, bool boxes) {
    RowsEnabled e{std::vector<bool>(8, false), std::vector<bool>(8, false), std::vector<bool>(8, boxes)};
    for (int r : rows) e.edits[size_t(r)] = e.selects[size_t(r)] = true;
    return e;
}

TEST_F(SheetPages, EmailRecipients5And8WithSendOnEventYes) {
    ShowPage(email);
    QWidget* t1 = &email->m_tabPart1;
    const auto& ids = CEmailChild1::kRecipientIds;
    EXPECT_EQ(RowsOf(t1, ids), Only({}, false));
    Click(t1, 1064);
    EXPECT_EQ(RowsOf(t1, ids), Only({}, false)) << "NO keeps the recipients unusable";
    // The recipients need two things, the tick on 1064 and entry 1 in this list. The boxes then
    // become usable, while each edit and button waits for its own box.
    Choose(t1, 1018, 1);
    EXPECT_EQ(RowsOf(t1, ids), Only({}, true));
    Click(t1, 1069);  // recipient 5
    Click(t1, 1072);  // recipient 8
    EXPECT_EQ(RowsOf(t1, ids), Only({4, 7}, true));
    EXPECT_EQ(ids[4][1], 1103u);
    EXPECT_EQ(ids[7][1], 1023u);
    ControlById<QLineEdit>(t1, 1103)->setText("five@x");
    Click(t1, 1068);  // recipient 3 on and off again
    Click(t1, 1068);
    EXPECT_EQ(RowsOf(t1, ids), Only({4, 7}, true));
    // Choosing No disables all the rows but does not clear their ticks, which is why choosing Yes
    // again brings back exactly recipients 5 and 8.
    Choose(t1, 1018, 0);
    EXPECT_EQ(RowsOf(t1, ids), Only({}, false));
    Choose(t1, 1018, 1);
    EXPECT_EQ(RowsOf(t1, ids), Only({4, 7}, true));
    Click(t1, 1064);
    EXPECT_EQ(RowsOf(t1, ids), Only({}, false));
    ASSERT_TRUE(Ok());
    _CfgData cfg;
    sheet->CopyTo(cfg);
    // The two recipient boxes are disabled here but still ticked, and that is enough to mark the
    // part as changed. Their text is copied too, and the list keeps index 1 although its own box
    // is off.
    EXPECT_TRUE(cfg.m_bPartEmail);
    EXPECT_FALSE(cfg.m_Email.m_bSendOnEvent);
    EXPECT_TRUE(cfg.m_Email.m_bRecipient[4]);
    EXPECT_TRUE(cfg.m_Email.m_bRecipient[7]);
    EXPECT_EQ(cfg.m_Email.m_strRecipient[4], "five@x");
    EXPECT_EQ(cfg.m_Email.m_wSendOnEvent, 1);
}

// A recipient's events are copied whether or not its own box is still ticked.
TEST_F(SheetPages, EmailEventsReachTheirOwnRowAlsoForAClearedRecipient) {
    ShowPage(email);
    QWidget* t1 = &email->m_tabPart1;
    Click(t1, 1064);
    Choose(t1, 1018, 1);
    Click(t1, 1066);  // recipient 2
    Click(t1, 1068);  // recipient 3
    ChooseAllYesBut(4);
    Click(t1, 1138);
    ChooseAllYesBut(9);
    Click(t1, 1139);
    Click(t1, 1068);  // recipient 3's box cleared after its events were chosen
    ASSERT_TRUE(Ok());
    _CfgData cfg;
    sheet->CopyTo(cfg);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(cfg.m_Email.m_bEmailEventsChosen[r], r == 1 || r == 2) << r;
    EXPECT_FALSE(cfg.m_Email.m_bRecipient[2]);
    for (int k = 0; k < kEventCount; ++k) {
        EXPECT_EQ(cfg.m_Email.m_nEmailEvents[1][k], k == 4 ? 0 : 1) << k;
        EXPECT_EQ(cfg.m_Email.m_nEmailEvents[2][k], k == 9 ? 0 : 1) << k;
        EXPECT_EQ(cfg.m_Email.m_nEmailEvents[3][k], -1) << k;
    }
}

TEST_F(SheetPages, EmailEventsWithoutAnyApplyBoxChangeNothing) {
    ShowPage(email);
    QWidget* t1 = &email->m_tabPart1;
    Click(t1, 1064);
    Choose(t1, 1018, 1);
    Click(t1, 1066);
    ChooseAllYesBut(0);
    Click(t1, 1138);
    // The recipient's box is cleared before box 1064. The other way round it would already be
    // disabled, the click would do nothing and its tick would remain and mark the page changed.
    Click(t1, 1066);
    Click(t1, 1064);
    ASSERT_TRUE(Ok());
    EXPECT_FALSE(email->m_bChanged);
}

TEST_F(SheetPages, EmailDailyReportTimeFollowsTheList) {
    ShowPage(email);
    email->EmbeddedSheet()->setCurrentIndex(1);
    QWidget* t2 = &email->m_tabPart2;
    // The tick frees the list, but the time field 1040 also waits for entry 1. Clearing the box
    // later disables both, unlike the account fields on the first tab.
    Click(t2, 1077);
    EXPECT_TRUE(Enabled(t2, 1025));
    EXPECT_FALSE(Enabled(t2, 1040));
    Choose(t2, 1025, 1);
    EXPECT_TRUE(Enabled(t2, 1040));
    Click(t2, 1077);
    EXPECT_FALSE(Enabled(t2, 1025));
    EXPECT_FALSE(Enabled(t2, 1040));
    Click(t2, 1078);
    Choose(t2, 1083, 1);
    ASSERT_TRUE(Ok());
    EXPECT_TRUE(email->m_bChanged);
    EXPECT_EQ(email->m_nEventLogOverflow, 1);
    // The index is read although its box was cleared again. The page counts as changed because of
    // box 1078, not because of this value.
    EXPECT_EQ(email->m_nDailyReport, 1);
}

TEST_F(SheetPages, SmsPhones2And6WithSendOnEventYes) {
    ShowPage(sms);
    const auto& ids = CSMSSetPage::kPhoneIds;
    // These fields are disabled as soon as the page is shown, before a box is touched, so the
    // later checks for enabled fields show the effect of the clicks.
    for (UINT id : {1100u, 1003u, 1010u, 1012u, 1004u}) EXPECT_FALSE(Enabled(sms, id)) << id;
    EXPECT_EQ(RowsOf(sms, ids), Only({}, false));
    Click(sms, 1095);
    EXPECT_TRUE(Enabled(sms, 1004));
    Choose(sms, 1004, 1);
    Click(sms, 1064);  // phone 2
    Click(sms, 1068);  // phone 6
    EXPECT_EQ(RowsOf(sms, ids), Only({1, 5}, true));
    EXPECT_EQ(ids[1][1], 1021u);
    EXPECT_EQ(ids[5][1], 1025u);
    // Clearing one phone's box affects its own row: phone 2 stays usable, and the eight boxes
    // themselves do too.
    Click(sms, 1068);
    EXPECT_EQ(RowsOf(sms, ids), Only({1}, true)) << "clearing a phone's box disables its number and button";
    Choose(sms, 1004, 0);
    EXPECT_EQ(RowsOf(sms, ids), Only({}, false));
    Click(sms, 1093);
    EXPECT_TRUE(Enabled(sms, 1012));
    EXPECT_EQ(ControlById<QLineEdit>(sms, 1012)->echoMode(), QLineEdit::Password);
}

// Each phone keeps its own events, also a phone whose box was cleared after they were chosen.
TEST_F(SheetPages, SmsEventsPerPhoneAlsoForAClearedPhone) {
    ShowPage(sms);
    Click(sms, 1095);
    Choose(sms, 1004, 1);
    Click(sms, 1036);  // phone 1
    Click(sms, 1064);  // phone 2
    Click(sms, 1065);  // phone 3
    ChooseAllYesBut(1);
    Click(sms, 1030);
    ChooseAllYesBut(2);
    Click(sms, 1138);
    ChooseAllYesBut(3);
    Click(sms, 1139);
    Click(sms, 1065);  // phone 3's box cleared: its number stays as the agent has it, its events go
    ControlById<QLineEdit>(sms, 1021)->setText("0912");
    ASSERT_TRUE(Ok());
    EXPECT_TRUE(sms->m_bChanged);
    _CfgData cfg;
    sheet->CopyTo(cfg);
    EXPECT_TRUE(cfg.m_bPartSMS);
    EXPECT_EQ(cfg.m_SMS.m_strPhone[1], "0912");
    EXPECT_EQ(cfg.m_SMS.m_wSendOnEvent, 1);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(cfg.m_SMS.m_bSmsEventsChosen[r], r < 3) << r;
    EXPECT_FALSE(cfg.m_SMS.m_bPhone[2]);
    for (int k = 0; k < kEventCount; ++k) {
        EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[0][k], k == 1 ? 0 : 1);
        EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[1][k], k == 2 ? 0 : 1);
        EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[2][k], k == 3 ? 0 : 1);
        EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[3][k], -1);
    }
}

// Events are chosen for phone 3 and then both ticks are taken back. Choices in the event dialog
// must not count as a change by themselves.
TEST_F(SheetPages, SmsEventsWithNoApplyBoxLeaveThePageUnchanged) {
    ShowPage(sms);
    Click(sms, 1095);
    Choose(sms, 1004, 1);
    Click(sms, 1065);
    ChooseAllYesBut(0);
    Click(sms, 1139);
    Click(sms, 1065);
    Click(sms, 1095);
    ASSERT_TRUE(Ok());
    EXPECT_FALSE(sms->m_bChanged);
}

TEST_F(SheetPages, UnfitTextKeepsTheSheetOpenOnItsPage) {
    ShowPage(sms);
    Click(sms, 1092);
    ControlById<QLineEdit>(sms, 1010)->setText(QString::fromUtf8("\xe2\x98\x83"));
    EXPECT_FALSE(Ok());
    EXPECT_EQ(sheet->GetActivePage(), sms);
    bool named = false;
    for (QMessageBox* box : sheet->findChildren<QMessageBox*>())
        if (box->isVisible()) {
            named = box->text().contains("Account Name");
            box->done(0);
        }
    EXPECT_TRUE(named);
}

TEST_F(SheetPages, AnAppliedPortThatIsNoPortKeepsTheSheetOpenOnItsTab) {
    auto* snmp = sheet->FindPage<CSNMPSetPage>();
    ShowPage(snmp);
    snmp->EmbeddedSheet()->setCurrentIndex(0);
    Click(&snmp->m_tabPart3, 1078);
    ControlById<QLineEdit>(&snmp->m_tabPart3, 1134)->setText("70000");
    ShowPage(sms);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(sheet->GetActivePage(), snmp);
    EXPECT_EQ(snmp->EmbeddedSheet()->currentWidget(), &snmp->m_tabPart3);
    QString message;
    for (QMessageBox* box : sheet->findChildren<QMessageBox*>())
        if (box->isVisible()) {
            message = box->text();
            box->done(0);
        }
    EXPECT_TRUE(message.contains("Trap Receive Port")) << message.toStdString();
    ControlById<QLineEdit>(&snmp->m_tabPart3, 1134)->setText("1162");
    EXPECT_TRUE(Ok());
    _CfgData cfg;
    sheet->CopyTo(cfg);
    EXPECT_TRUE(cfg.m_bPartSNMP);
    EXPECT_EQ(cfg.m_SNMP.m_strTrapPort, "1162");
}

}  // namespace

namespace {

// Every check box, button, label and list of the three pages has its text in each language: a list
// without entries would leave its index at -1 and a box without its letter could not be reached by key.
TEST(SnmpMailSmsTexts, EveryControlHasItsTextInEachLanguage) {
    TestApp();
    for (ResLanguage lang :
         {ResLanguage::English, ResLanguage::TraditionalChinese, ResLanguage::SimplifiedChinese}) {
        CAppResources::SetLanguage(lang);
        CSNMPSetPage snmp;
        CEmailSetPage email;
        CSMSSetPage sms;
        int lists = 0;
        for (QWidget* page : std::initializer_list<QWidget*>{&snmp, &email, &sms}) {
            for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
                bool ownControl = false;
                b->objectName().toUInt(&ownControl);  // not the tab bar's own scroll buttons
                if (!ownControl) continue;
                EXPECT_FALSE(b->text().isEmpty()) << int(lang) << " " << b->objectName().toStdString();
            }
            for (QLabel* l : page->findChildren<QLabel*>())
                EXPECT_FALSE(l->text().isEmpty()) << int(lang) << " " << l->objectName().toStdString();
            for (QComboBox* c : page->findChildren<QComboBox*>()) {
                EXPECT_GE(c->count(), 2) << int(lang) << " " << c->objectName().toStdString();
                ++lists;
            }
        }
        EXPECT_EQ(lists, 32 + 24 + 4 + 3 + 3 + 1);
        EXPECT_EQ(ControlById<QComboBox>(&snmp.m_tabPart2, 1100)->itemText(3), "SNMPv2 Inform");
    }
    CAppResources::SetLanguage(ResLanguage::English);
}

}  // namespace
