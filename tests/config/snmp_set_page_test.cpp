// The SNMP page through its widgets: what a tick enables, a trap row's "Select" button, the indexes OK
// reads, the checks before OK, and the copy into the settings.
#include "config/snmp_set_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "config_test_util.h"

namespace {

// Works the SNMP page through its real widgets and compares the page's members, its message boxes
// and the copied settings with what was entered. Each test gets a new page that is already shown;
// Tick and Type change controls found by tab and id, OnOK checks them and moves them into the
// page's members, and CopyTo passes those members on to the settings. After a refused OnOK,
// TakeMessage reads and closes the message box. Members therefore hold their start values until
// OnOK has run.
class SnmpSetPage : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        page = std::make_unique<CSNMPSetPage>();
        page->resize(1100, 600);
        page->show();
    }
    // Ends message boxes a test left open, so that a refusal nobody answered does not outlive its
    // test.
    void TearDown() override {
        for (QMessageBox* box : page->findChildren<QMessageBox*>()) box->done(0);
    }
    // Numbers other than 1 and 2 give the third tab. The casts bring the different tab classes to
    // one pointer type, which the conditional expression needs.
    QWidget* Tab(int n) {
        return n == 1   ? static_cast<QWidget*>(&page->m_tabPart1)
               : n == 2 ? static_cast<QWidget*>(&page->m_tabPart2)
                        : &page->m_tabPart3;
    }
    // Ids are unique within one tab only: 1010 is looked up on tab 1 in one test and on tab 2 in
    // another, so the tab must be given. An id that is not found, or has another widget type, is
    // reported with both numbers.
    template <class W = QWidget>
    W* Ctl(int tab, UINT id) {
        W* w = ControlById<W>(Tab(tab), id);
        EXPECT_NE(w, nullptr) << "tab " << tab << " control " << id;
        return w;
    }
    void Tick(int tab, UINT id) { Ctl<QCheckBox>(tab, id)->click(); }
    // Sets the text directly instead of by key presses, which bypasses a validator on the edit; so
    // texts like "16a" can get as far as OnOK. The apply box is left as it was.
    void Type(int tab, UINT id, const QString& s) {
        auto* e = Ctl<QLineEdit>(tab, id);
        e->setEnabled(true);
        e->setText(s);
    }
    // The message box an OK refusal shows, answered; its text.
    QString TakeMessage() {
        for (QMessageBox* box : page->findChildren<QMessageBox*>()) {
            if (!box->isVisible()) continue;  // answered already, deleted later
            QString text = box->text();
            box->done(0);
            return text;
        }
        // An empty string means that no box was showing, which is how the tests recognise an OK
        // without complaint.
        return QString();
    }
    // The port test replaces this page inside its loop; the old page is destroyed there together
    // with its child message boxes.
    std::unique_ptr<CSNMPSetPage> page;
};

TEST_F(SnmpSetPage, AccessRowTickEnablesExactlyItsNineControls) {
    // Collects the enabled state of columns 1 to 9, nine flags for comparison with none or all;
    // column 0 is not read.
    auto enabledOfRow = [&](int r) {
        std::vector<bool> on;
        for (int c = 1; c < 10; ++c) on.push_back(Ctl(1, CSnmpChild1::kAccessIds[r][c])->isEnabled());
        return on;
    };
    const std::vector<bool> none(9, false), all(9, true);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(enabledOfRow(r), none) << "row " << r + 1;
    EXPECT_TRUE(Ctl(1, 1092)->isEnabled());
    // Box 1092 belongs to row 3, which is index 2 in the arrays, hence r == 2 in the loop below.
    Tick(1, 1092);  // access row 3
    for (int r = 0; r < 8; ++r) EXPECT_EQ(enabledOfRow(r), r == 2 ? all : none) << "row " << r + 1;
    Ctl<QLineEdit>(1, 1018)->setText("10.0.0.3");
    Ctl<QComboBox>(1, 1100)->setCurrentIndex(2);
    // The second click clears the box after an address and a list entry were set, so the checks
    // below see what happens to values in a switched-off row. They read the tab's members
    // directly; OnOK has not run.
    Tick(1, 1092);
    EXPECT_EQ(enabledOfRow(2), none);
    // A cleared box keeps what was typed in its row.
    EXPECT_EQ(page->m_tabPart1.m_strManagerIP[2], "10.0.0.3");
    EXPECT_EQ(page->m_tabPart1.m_nVersion[2], 2);
    EXPECT_FALSE(page->m_tabPart1.m_bAccess[2]);
    // Other apply boxes switch their own edits only.
    Tick(1, 1135);
    EXPECT_TRUE(Ctl(1, 1003)->isEnabled());
    EXPECT_FALSE(Ctl(1, 1000)->isEnabled());
    EXPECT_FALSE(Ctl(1, 1010)->isEnabled());
    Ctl<QLineEdit>(1, 1003)->setEchoMode(QLineEdit::Normal);
    EXPECT_EQ(Ctl<QLineEdit>(1, 1047)->echoMode(), QLineEdit::Password);
}

TEST_F(SnmpSetPage, TrapRowSelectIsUsableOnlyWithItsBoxAndStoresItsOwnRow) {
    // The "Select" buttons are numbered by row: 1138 is row 2 and 1141 is row 5, so 1140, checked
    // below, is the neighbour in row 4 and must stay disabled.
    QPushButton* select5 = Ctl<QPushButton>(2, 1141);
    EXPECT_FALSE(select5->isEnabled());
    Tick(2, 1068);  // trap row 5
    EXPECT_TRUE(select5->isEnabled());
    for (int c = 1; c < 8; ++c) EXPECT_TRUE(Ctl(2, CSnmpChild2::kTrapIds[4][c])->isEnabled()) << c;
    EXPECT_FALSE(Ctl(2, 1140)->isEnabled());
    // The driver has to be set up before the click on "Select", because that click does not return
    // until the modal dialog is closed. It answers yes to every event, changes event 7 to no and
    // accepts.
    DriveNextModal([](QDialog* d) {
        ControlById<QPushButton>(d, IDC_ALL_YES)->click();
        ControlById<QRadioButton>(d, CSelEventDlg::NoButtonId(7))->click();
        ControlById<QPushButton>(d, 1)->click();
    });
    select5->click();
    ASSERT_TRUE(page->OnOK());
    EXPECT_TRUE(page->m_bChanged);
    // Row 5 is index 4 and must hold 1 everywhere except 0 at event 7. The other rows keep -1, the
    // mark for events never chosen.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(page->m_bTrapEventsChosen[r], r == 4) << r;
        for (int k = 0; k < kEventCount; ++k)
            EXPECT_EQ(page->m_nTrapEvents[r][k], r != 4 ? -1 : k == 7 ? 0 : 1) << r << "/" << k;
    }
    Tick(2, 1068);
    EXPECT_FALSE(select5->isEnabled());
}

TEST_F(SnmpSetPage, OkAtOnceReadsTheShownEntriesAndChangesNothing) {
    ASSERT_TRUE(page->OnOK());
    EXPECT_FALSE(page->m_bChanged);
    // OnOK reads the lists, so the untouched ones give their first entry, 0, in place of the -1 a
    // page holds before OK. The event choices have no list on the page and stay -1.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(page->m_nVersion[r], 0);
        EXPECT_EQ(page->m_nPermission[r], 0);
        EXPECT_EQ(page->m_nAuth[r], 0);
        EXPECT_EQ(page->m_nPrivacy[r], 0);
        EXPECT_EQ(page->m_nTrapType[r], 0);
        EXPECT_EQ(page->m_nSeverity[r], 0);
        EXPECT_EQ(page->m_nAccept[r], 0);
        EXPECT_FALSE(page->m_bTrapEventsChosen[r]);
        EXPECT_EQ(page->m_nTrapEvents[r][0], -1);
    }
    // The connection lists are the exception: they start on entry 1, not on entry 0.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(page->m_nConnected[d], 1);
    EXPECT_EQ(page->EmbeddedSheet()->count(), 3);
    EXPECT_EQ(page->EmbeddedSheet()->tabText(0), "Part 1");
    EXPECT_EQ(page->EmbeddedSheet()->tabText(2), "Part 3");
}

TEST_F(SnmpSetPage, TypedTextInAnEditableListGoesNowhere) {
    Tick(1, 1090);
    auto* version = Ctl<QComboBox>(1, 1098);
    ASSERT_TRUE(version->isEditable());
    version->setCurrentIndex(2);
    version->setFocus();
    // An editable QComboBox by default adds a typed text as a new entry on Return. Here the list
    // must keep its three entries and its index 2.
    QTest::keyClicks(version->lineEdit(), "V9");
    QTest::keyClick(version->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(version->count(), 3);
    ASSERT_TRUE(page->OnOK());
    EXPECT_EQ(page->m_nVersion[0], 2);
    EXPECT_TRUE(page->m_bChanged);
}

// Clearing a receiver's box after choosing its events is how only its events are changed: the events go,
// the receiver's own fields do not.
TEST_F(SnmpSetPage, EventsOfAReceiverWhoseBoxWasClearedAreCopied) {
    Tick(2, 1065);  // trap row 2
    DriveNextModal([](QDialog* d) { ControlById<QPushButton>(d, 1)->click(); });
    Ctl<QPushButton>(2, 1138)->click();
    EXPECT_TRUE(page->m_tabPart2.m_bEventsChosen[1]);
    Tick(2, 1065);
    Tick(1, 1079);  // another box of the page keeps the SNMP part applied
    ASSERT_TRUE(page->OnOK());
    EXPECT_TRUE(page->m_bChanged);
    EXPECT_FALSE(page->m_bTrap[1]);
    EXPECT_TRUE(page->m_bTrapEventsChosen[1]);
    for (int k = 0; k < kEventCount; ++k) EXPECT_EQ(page->m_nTrapEvents[1][k], 0) << k;
    for (int r : {0, 2}) EXPECT_FALSE(page->m_bTrapEventsChosen[r]) << r;
}

// One port text and whether OnOK must take it; each case is run against both port fields.
struct PortCase {
    const char* text;
    bool accepted;
};

class SnmpSetPagePorts : public SnmpSetPage, public ::testing::WithParamInterface<PortCase> {};

TEST_P(SnmpSetPagePorts, AnAppliedPortMustBeAPort) {
    for (UINT check : {1077u, 1078u}) {
        // A new page for each field, because the first port would otherwise still be ticked with
        // its bad text and cause the refusal meant for the second.
        page = std::make_unique<CSNMPSetPage>();
        page->show();
        const UINT edit = check == 1077 ? 1133 : 1134;
        // The tick is needed for the check to happen at all: the text of an unticked port is not
        // looked at.
        Tick(3, check);
        Type(3, edit, GetParam().text);
        EXPECT_EQ(page->OnOK(), GetParam().accepted) << check;
        const QString message = TakeMessage();
        if (GetParam().accepted) {
            EXPECT_TRUE(message.isEmpty());
            EXPECT_TRUE(page->m_bChanged);
        } else {
            EXPECT_TRUE(message.contains(check == 1077 ? "Quillfen SNMP Port" : "Trap Receive Port"))
                << message.toStdString();
            // A refusal must leave the tab with the faulty field in front, and the page must not
            // count as changed.
            EXPECT_EQ(page->EmbeddedSheet()->currentWidget(), &page->m_tabPart3);
            EXPECT_FALSE(page->m_bChanged);
        }
    }
}

// 1 and 65535 are the ends of the accepted range, 0 and 65536 the first values beyond them.
// "0000161" is refused although its number is 161, so the way the port is written counts as well
// as its value.
INSTANTIATE_TEST_SUITE_P(Cases, SnmpSetPagePorts,
                         ::testing::Values(PortCase{"161", true}, PortCase{"1", true},
                                           PortCase{"65535", true}, PortCase{"0", false},
                                           PortCase{"65536", false}, PortCase{"", false},
                                           PortCase{"16a", false}, PortCase{" 161", false},
                                           PortCase{"-1", false}, PortCase{"0000161", false}));

TEST_F(SnmpSetPage, AnUnappliedPortIsNotChecked) {
    Type(3, 1133, "no port");
    EXPECT_TRUE(page->OnOK());
    EXPECT_TRUE(TakeMessage().isEmpty());
}

TEST_F(SnmpSetPage, TextTheCodePageCannotHoldIsRefusedNamingTheField) {
    Tick(1, 1079);
    // The edit refuses such text when typed; text put in by other means is caught at OK.
    Ctl<QLineEdit>(1, 1000)->setText(QString::fromUtf8("UPS \xe2\x98\x83"));
    EXPECT_FALSE(page->OnOK());
    EXPECT_TRUE(TakeMessage().contains("System Name"));
    // The system name is put right in the next line, so that the second refusal can come only from
    // the user name. Box 1093 is row 4, and the message counts rows from 1.
    Tick(1, 1093);
    Ctl<QLineEdit>(1, 1000)->setText("UPS");
    Ctl<QLineEdit>(1, 1042)->setText(QString::fromUtf8("\xe2\x98\x83"));
    EXPECT_FALSE(page->OnOK());
    const QString message = TakeMessage();
    EXPECT_TRUE(message.contains("User Name 4.")) << message.toStdString();
}

TEST(SnmpSetPageCopy, APageNeverShownCopiesItsStartValues) {
    TestApp();
    CSNMPSetPage page;
    _CfgData cfg;
    // One event value and the part flag are set beforehand, to tell what CopyTo overwrites from
    // what it leaves alone: the flag must be cleared, the event of an unchosen row must survive.
    cfg.m_SNMP.m_nTrapEvents[3][5] = 1;
    cfg.m_bPartSNMP = TRUE;
    page.CopyTo(cfg);
    EXPECT_FALSE(cfg.m_bPartSNMP);
    // The page starts with -1 in its indexes. Copied into a 16-bit field that becomes 65535, while
    // the int field m_nVersion shows -1 unchanged.
    EXPECT_EQ(cfg.m_SNMP.m_Access[0].m_wPermission, 65535);
    EXPECT_EQ(cfg.m_SNMP.m_nVersion[7], -1);
    EXPECT_EQ(cfg.m_SNMP.m_Trap[7].m_wAccept, 65535);
    EXPECT_EQ(cfg.m_SNMP.m_Device[3].m_wConnected, 65535);
    EXPECT_FALSE(cfg.m_SNMP.m_bTrapEventsChosen[3]);
    EXPECT_EQ(cfg.m_SNMP.m_nTrapEvents[3][5], 1) << "a row not chosen keeps what the settings held";
}

TEST_F(SnmpSetPage, OkCopiesEveryTabIntoItsField) {
    // Box 1094 is row 5, so the results are expected at index 4; likewise trap box 1071 leads to
    // index 7 and device box 1076 to index 3.
    Tick(1, 1094);
    Type(1, 1024, "10.1.1.5");
    Type(1, 1025, "public5");
    Ctl<QComboBox>(1, 1086)->setCurrentIndex(2);
    Ctl<QComboBox>(1, 1102)->setCurrentIndex(2);
    Ctl<QComboBox>(1, 1110)->setCurrentIndex(1);
    Ctl<QComboBox>(1, 1118)->setCurrentIndex(1);
    Type(1, 1043, "u5");
    Type(1, 1051, "p5");
    Type(1, 1026, "d5");
    Tick(2, 1071);
    Type(2, 1060, "10.2.2.8");
    Ctl<QComboBox>(2, 1122)->setCurrentIndex(2);
    Tick(2, 1091);
    Type(2, 1010, "9");
    Tick(3, 1072);
    Type(3, 1063, "3");
    Type(3, 1080, "60");
    Tick(3, 1076);
    Type(3, 1124, "pump");
    // Entry 0 is picked because the list starts on 1, so a copy that ignored the choice would
    // show. Device 3, left alone, must still give 1.
    Ctl<QComboBox>(3, 1132)->setCurrentIndex(0);
    ASSERT_TRUE(page->OnOK());
    _CfgData cfg;
    page->CopyTo(cfg);
    const _CfgSNMP& s = cfg.m_SNMP;
    EXPECT_TRUE(cfg.m_bPartSNMP);
    EXPECT_TRUE(s.m_Access[4].m_bApply);
    EXPECT_EQ(s.m_Access[4].m_strManagerIP, "10.1.1.5");
    EXPECT_EQ(s.m_Access[4].m_strCommunity, "public5");
    EXPECT_EQ(s.m_Access[4].m_wPermission, 2);
    EXPECT_EQ(s.m_Access[4].m_strDescription, "d5");
    EXPECT_EQ(s.m_nVersion[4], 2);
    EXPECT_EQ(s.m_nAuth[4], 1);
    EXPECT_EQ(s.m_nPrivacy[4], 1);
    EXPECT_EQ(s.m_strUser[4], "u5");
    EXPECT_EQ(s.m_strPassword[4], "p5");
    EXPECT_TRUE(s.m_Trap[7].m_bApply);
    EXPECT_EQ(s.m_Trap[7].m_strDestIP, "10.2.2.8");
    EXPECT_EQ(s.m_Trap[7].m_wSeverity, 2);
    EXPECT_TRUE(s.m_bInformTimeout);
    EXPECT_FALSE(s.m_bInformRetries);
    EXPECT_EQ(s.m_strInformTimeout, "9");
    EXPECT_TRUE(s.m_bRestoreTraps);
    EXPECT_EQ(s.m_strRestoreTimes, "3");
    EXPECT_EQ(s.m_strRestoreInterval, "60");
    EXPECT_TRUE(s.m_Device[3].m_bApply);
    EXPECT_EQ(s.m_Device[3].m_strName, "pump");
    EXPECT_EQ(s.m_Device[3].m_wConnected, 0);
    EXPECT_EQ(s.m_Device[2].m_wConnected, 1);
}

}  // namespace
