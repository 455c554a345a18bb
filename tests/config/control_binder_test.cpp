// The control tables' builder and binder through real widgets offscreen: byte limits in the code page,
// numbers with ranges and their messages, list indexes, combos whose typed text stays out of the list,
// check boxes and the apply boxes that enable only their own controls.
#include "config/control_binder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "config/control_builder.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/qt_test_app.h"

namespace {

// The target of the bindings, with a member for each kind of row that holds a value. Starts such
// as 80 and -1 differ from what the tests put in the controls, so a member that Save did not reach
// can be told from one it wrote.
struct Fields {
    BOOL m_bName = 0;
    CString m_strName;
    BOOL m_bPort = 0;
    UINT m_nPort = 80;
    int m_nOffset = 0;
    int m_nKind = -1;
    int m_nVersion = -1;
    CString m_strIP[2];
};

// The table and its text rows carry the same dialog number, which is how a text is matched to its
// control; the control id alone would not tell two dialogs apart.
constexpr UINT kDialog = 9000;

// Types text one character at a time as a user's input method commits it (how Han characters arrive).
void Type(QWidget* w, const QString& s) {
    // Sends one commit event per character so that a refused character is dropped alone: "ab电c"
    // leaves "abc". The loop steps through UTF-16 units, so it suits characters that take one
    // unit, as the ones used here do.
    for (QChar c : s) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(w, &commit);
    }
}

// clang-format off
const ControlRow kRows[] = {
    {CtrlKind::Group,  0,    kNoMember,                       0,    0,     0,    {-1, 0, 0, 3}},
    {CtrlKind::Check,  1004, Member<&Fields::m_bName>(),      0,    0,     0,    {0, 0, 0, 1}},
    {CtrlKind::Label,  1004, kNoMember,                       0,    0,     0,    {0, 0, 1, 1}},
    {CtrlKind::Edit,   1005, Member<&Fields::m_strName>(),    20,   0,     1004, {0, 0, 2, 1}},
    {CtrlKind::Check,  1006, Member<&Fields::m_bPort>(),      0,    0,     0,    {0, 1, 0, 1}},
    {CtrlKind::Number, 1007, Member<&Fields::m_nPort>(),      1,    64000, 1006, {0, 1, 2, 1}},
    {CtrlKind::Unit,   1007, kNoMember,                       0,    0,     0,    {0, 1, 3, 1}},
    {CtrlKind::Number, 1008, Member<&Fields::m_nOffset>(),    0,    0,     1006, {0, 2, 2, 1}},
    {CtrlKind::List,   1009, Member<&Fields::m_nKind>(),      0,    0,     0,    {0, 3, 2, 1}},
    {CtrlKind::Combo,  1010, Member<&Fields::m_nVersion>(),   0,    0,     0,    {0, 4, 2, 1}},
    {CtrlKind::Edit,   1011, Element<&Fields::m_strIP, 0>(),  0,    0,     0,    {0, 5, 2, 1}},
    {CtrlKind::Edit,   1012, Element<&Fields::m_strIP, 1>(),  0,    0,     0,    {0, 6, 2, 1}},
};
// A bare id keys the control's own text, while kLabelOf, kUnitOf and kGroupBox key the label, unit
// or group that goes with it. List entries are separated by line breaks. An empty translation
// means that the English text is used, as for 1010.
const DialogTextRow kTexts[] = {
    {kDialog, kGroupBox + 0,   {"Settings", "設定", "设置"}},
    {kDialog, 1004,            {"&B.", "&B.", "&B."}},
    {kDialog, kLabelOf | 1004, {"Name", "名稱", "名称"}},
    {kDialog, 1006,            {"&C.", "&C.", "&C."}},
    {kDialog, kUnitOf | 1007,  {"port", "埠", "端口"}},
    {kDialog, 1009,            {"One\nTwo\nThree", "一\n二\n三", "一\n二\n三"}},
    {kDialog, 1010,            {"All\nV1&V2C\nV3", "", ""}},
};
// clang-format on
const ControlTable kTable = MakeControlTable(kDialog, kRows, kTexts);

class ControlBinder : public ::testing::Test {
protected:
    // The order matters: the code page and language are set first, Build then makes the widgets
    // and registers them with the binder, and Load can fill them only after that. The window is
    // shown last because focus and typed keys need it.
    void SetUp() override {
        TestApp();
        text::SetAnsiCodePage("windows-1252");
        CAppResources::SetLanguage(ResLanguage::English);
        owner = std::make_unique<QWidget>();
        binder = std::make_unique<CControlBinder>(kTable, &fields);
        CControlBuilder::Build(owner.get(), *binder);
        binder->Load();
        owner->show();
    }
    // The code page and the language are shared by the whole process, so both are put back for
    // tests that do not set them.
    void TearDown() override {
        text::SetAnsiCodePage("windows-1252");
        CAppResources::SetLanguage(ResLanguage::English);
    }
    QLineEdit* Edit(UINT id) { return binder->ControlAs<QLineEdit>(id); }
    QComboBox* Box(UINT id) { return binder->ControlAs<QComboBox>(id); }

    // The binder keeps the address of fields. Members are destroyed in reverse order, so the
    // binder goes first, then the widgets, and fields outlives both.
    Fields fields;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<CControlBinder> binder;
};

TEST_F(ControlBinder, BuildsControlsWithTheirTextsAndGroups) {
    // Widgets without a value are found by object name: "group:" with the group number, "label:"
    // or "unit:" with the id of the control they stand beside. A control with a value is named by
    // its bare id.
    auto* group = owner->findChild<QWidget*>("group:0");
    ASSERT_NE(group, nullptr);
    auto* check = binder->ControlAs<QCheckBox>(1004);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "&B.");
    EXPECT_EQ(check->parentWidget(), group);
    auto* label = owner->findChild<QLabel*>("label:1004");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Name");
    // The label is the buddy of the check box with the same id, which ties the two together
    // although they are separate widgets.
    EXPECT_EQ(label->buddy(), check);
    EXPECT_EQ(owner->findChild<QLabel*>("unit:1007")->text(), "port");
    ASSERT_EQ(Box(1009)->count(), 3);
    EXPECT_EQ(Box(1009)->itemText(2), "Three");
    // The table gives the list three entries but m_nKind is -1, so Load leaves nothing selected
    // and does not fall back to the first entry.
    EXPECT_EQ(Box(1009)->currentIndex(), -1);
    EXPECT_EQ(owner->findChild<QLineEdit*>("1005"), Edit(1005));
}

TEST_F(ControlBinder, TextsFollowTheLanguageAndFallBackToEnglish) {
    CAppResources::SetLanguage(ResLanguage::SimplifiedChinese);
    Fields other;
    // The fixture's widgets already carry English texts, so a second set is built after the
    // language changes. It has its own Fields and leaves the fixture's members alone.
    CControlBinder zh(kTable, &other);
    QWidget w;
    CControlBuilder::Build(&w, zh);
    EXPECT_EQ(w.findChild<QLabel*>("label:1004")->text(), QString::fromUtf8("名称"));
    EXPECT_EQ(zh.ControlAs<QComboBox>(1009)->itemText(1), QString::fromUtf8("二"));
    // Entry 1 has no Chinese text, so the English one is taken. Its ampersand is kept as part of
    // the text.
    EXPECT_EQ(zh.ControlAs<QComboBox>(1010)->itemText(1), "V1&V2C");
}

TEST_F(ControlBinder, MembersTravelBothWays) {
    fields.m_bName = 1;
    fields.m_strName = "agent";
    fields.m_nPort = 8080;
    fields.m_nOffset = -5;
    fields.m_nKind = 2;
    fields.m_nVersion = -1;
    fields.m_strIP[1] = "10.0.0.2";
    // Load can be called again at any time; it overwrites what the controls show with the current
    // members.
    binder->Load();
    EXPECT_TRUE(binder->ControlAs<QCheckBox>(1004)->isChecked());
    EXPECT_EQ(Edit(1005)->text(), "agent");
    EXPECT_EQ(Edit(1007)->text(), "8080");
    EXPECT_EQ(Edit(1008)->text(), "-5");
    EXPECT_EQ(Box(1009)->currentIndex(), 2);
    EXPECT_EQ(Box(1010)->currentIndex(), -1);
    EXPECT_EQ(Edit(1012)->text(), "10.0.0.2");

    binder->ControlAs<QCheckBox>(1004)->setChecked(false);
    Edit(1005)->setText("other");
    // Spaces around a number are accepted, so " 161 " is stored as 161.
    Edit(1007)->setText(" 161 ");
    Box(1009)->setCurrentIndex(-1);
    Box(1010)->setCurrentIndex(2);
    Edit(1011)->setText("10.0.0.1");
    // Save returns an empty optional on success and otherwise the failing control with its
    // message.
    EXPECT_FALSE(binder->Save().has_value());
    EXPECT_EQ(fields.m_bName, 0);
    EXPECT_EQ(fields.m_strName, "other");
    EXPECT_EQ(fields.m_nPort, 161u);
    EXPECT_EQ(fields.m_nKind, -1);
    EXPECT_EQ(fields.m_nVersion, 2);
    EXPECT_EQ(fields.m_strIP[0], "10.0.0.1");
    // The two rows bound to one array write separate elements: the new first address leaves the
    // second as Load had set it.
    EXPECT_EQ(fields.m_strIP[1], "10.0.0.2");
}

// The limit counts bytes in the code page: a Han character takes two under CP936 and one byte is one
// Latin character under windows-1252; typing past the limit is refused.
TEST_F(ControlBinder, ByteLimitCountsTheCodePage) {
    struct Case {
        const char* codePage;
        QString typed;
        QString kept;
    };
    const QString han10 = QString::fromUtf8("电源管理网络代理卡设");
    // With the limit of 20 bytes, ten Han characters fill it exactly and the eleventh is refused.
    // A leading Latin letter leaves room for nine, 1 + 18 = 19, because a tenth would need byte
    // 21. The accented letters take two bytes in UTF-8 but one in windows-1252, so 20 of the 21
    // characters typed are kept.
    const Case cases[] = {
        {"CP936", han10 + QString::fromUtf8("备"), han10},
        {"CP936", QString::fromUtf8("a电源管理网络代理卡设备"), QString::fromUtf8("a电源管理网络代理卡")},
        {"windows-1252", QString(25, QLatin1Char('x')), QString(20, QLatin1Char('x'))},
        {"windows-1252",
         QString::fromUtf8("caf\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                           "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"),
         QString::fromUtf8("caf\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                           "\u00e9\u00e9\u00e9\u00e9\u00e9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The edit was built under another code page. Switching now shows that the limit is
        // measured with the code page in force while typing.
        text::SetAnsiCodePage(c.codePage);
        QLineEdit* edit = Edit(1005);
        // Text left over from the previous case would use up part of the limit.
        edit->clear();
        edit->setFocus();
        Type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept);
        ASSERT_FALSE(binder->Save().has_value());
        EXPECT_EQ(fields.m_strName, text::FromQString(c.kept));
        EXPECT_EQ(int(fields.m_strName.size()), int(text::FromQString(c.kept).size()));
        EXPECT_LE(fields.m_strName.size(), 20u);
    }
    // Under CP936 the ten Han characters fill the twenty bytes exactly.
    text::SetAnsiCodePage("CP936");
    EXPECT_EQ(text::FromQString(han10).size(), 20u);
}

// A text already past the limit (preset by code) can be shortened but not grown, and is refused on save.
TEST_F(ControlBinder, AnOverlongPresetTextCanOnlyShrink) {
    // Load puts the text in by code, which the typing limit does not stop, so the edit starts with
    // 22 bytes where 20 are allowed.
    fields.m_strName = CString(22, 'n');
    binder->Load();
    QLineEdit* edit = Edit(1005);
    edit->setFocus();
    edit->end(false);
    // 22 becomes 21, still too long but shorter than before, so the deletion is let through.
    // Refusing it would leave the user unable to repair the text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), 21);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text().size(), 21);
    auto failure = binder->Save();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->control, 1005u);
    // Two deletions take 21 down to 19. The "x" then fills the limit at 20 and the "y" is refused.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "xy");
    EXPECT_EQ(edit->text(), QString(19, QLatin1Char('n')) + "x");
    EXPECT_FALSE(binder->Save().has_value());
    EXPECT_EQ(fields.m_strName, CString(19, 'n') + "x");
}

TEST_F(ControlBinder, CharactersTheCodePageCannotHoldAreRefused) {
    text::SetAnsiCodePage("windows-1252");
    QLineEdit* edit = Edit(1005);
    edit->setFocus();
    Type(edit, QString::fromUtf8("ab电c"));
    EXPECT_EQ(edit->text(), "abc");
}

// One failing field gives one message and names that field; the fields after it are not read.
TEST_F(ControlBinder, ValidationStopsAtTheFirstFailingField) {
    struct Case {
        const char* name;
        QString longName;
        QString port;
        QString offset;
        UINT failing;
        QString message;
    };
    const QString range = CAppResources::LoadString(IDS_VALIDATE_INT_RANGE).arg(1).arg(64000);
    // The row order decides which failure is reported: name, port, offset. A text that is not an
    // unsigned number, such as "80a" or "-1", gets the number message; the range message is for
    // numbers that were read but lie outside 1 to 64000.
    const Case cases[] = {
        {"port zero", "", "0", "1", 1007, range},
        {"port above", "", "64001", "1", 1007, range},
        {"port not a number", "", "80a", "1", 1007, CAppResources::LoadString(IDS_VALIDATE_UINT)},
        {"port negative", "", "-1", "1", 1007, CAppResources::LoadString(IDS_VALIDATE_UINT)},
        {"offset not a number", "", "1", "x", 1008, CAppResources::LoadString(IDS_VALIDATE_INT)},
        {"name too long, put in by code", QString(21, QLatin1Char('n')), "64000", "1", 1005,
         CAppResources::LoadString(IDS_VALIDATE_STRING_SIZE).arg(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the members back to their starts, so that a value stored by the previous case
        // cannot pass for one this Save wrote.
        fields = Fields{};
        Edit(1005)->setText(c.longName);
        Edit(1007)->setText(c.port);
        Edit(1008)->setText(c.offset);
        // Entry 1 is selected so that reading this row would change m_nKind from -1; that it stays
        // -1 shows Save stopped earlier.
        Box(1009)->setCurrentIndex(1);
        auto failure = binder->Save();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->control, c.failing);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(fields.m_nKind, -1) << "rows after the failing one are not read";
        // Checked for the port alone, because in the offset case the port row comes first and its
        // 1 has already been stored. A failed Save can thus leave the members partly updated.
        if (c.failing == 1007) {
            EXPECT_EQ(fields.m_nPort, 80u);
        }
    }
    // The ends of the ranges are accepted: 64000 is the highest port of the row, and the offset
    // row, whose limits are both 0, takes the whole int range.
    Edit(1005)->setText("ok");
    Edit(1007)->setText("64000");
    Edit(1008)->setText("-2147483648");
    EXPECT_FALSE(binder->Save().has_value());
    EXPECT_EQ(fields.m_nPort, 64000u);
    EXPECT_EQ(fields.m_nOffset, INT_MIN);
}

TEST_F(ControlBinder, TheMessageBoxPutsTheFocusOnTheFailingField) {
    Edit(1007)->setText("0");
    auto failure = binder->Save();
    ASSERT_TRUE(failure.has_value());
    // Moves the focus elsewhere first, so that finding it on the port edit later proves the
    // message box put it there.
    Box(1009)->setFocus();
    CControlBinder::ShowFailure(owner.get(), *failure);
    auto* box = owner->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), failure->message);
    // The box does not block, and the focus is checked after it is closed. The bad text is then
    // selected, so typing replaces it.
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(owner->focusWidget(), Edit(1007));
    EXPECT_EQ(Edit(1007)->selectedText(), "0");
}

TEST_F(ControlBinder, TypedComboTextNeverBecomesAnEntry) {
    Box(1010)->setCurrentIndex(1);
    Box(1010)->setFocus();
    Box(1010)->lineEdit()->selectAll();
    QTest::keyClicks(Box(1010)->lineEdit(), "V9");
    // Return is the key with which an editable combo box normally adds its typed text to the list.
    // The count must stay at 3, and Save must still give the entry chosen before, 1, although the
    // text now reads "V9".
    QTest::keyClick(Box(1010)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Box(1010)->count(), 3);
    ASSERT_FALSE(binder->Save().has_value());
    EXPECT_EQ(fields.m_nVersion, 1);
}

TEST_F(ControlBinder, AnApplyBoxEnablesOnlyItsOwnControls) {
    // Disables the controls whose row names an apply box. The list 1009 names none and the boxes
    // themselves must stay usable, or nothing could be enabled again.
    binder->DisableApplied();
    EXPECT_FALSE(Edit(1005)->isEnabled());
    EXPECT_FALSE(Edit(1007)->isEnabled());
    EXPECT_FALSE(Edit(1008)->isEnabled());
    EXPECT_TRUE(Box(1009)->isEnabled());
    EXPECT_TRUE(binder->ControlAs<QCheckBox>(1004)->isEnabled());
    // One box can govern several controls: 1006 enables both number edits, while the edit that
    // belongs to box 1004 stays disabled.
    binder->EnableApplied(1006, true);
    EXPECT_FALSE(Edit(1005)->isEnabled());
    EXPECT_TRUE(Edit(1007)->isEnabled());
    EXPECT_TRUE(Edit(1008)->isEnabled());
    EXPECT_TRUE(owner->findChild<QLabel*>("label:1004")->isEnabled());
    binder->EnableApplied(1006, false);
    EXPECT_FALSE(Edit(1007)->isEnabled());
}

TEST_F(ControlBinder, ClicksAndSelectionsReachTheOwner) {
    std::vector<UINT> clicked, changed;
    binder->onClicked = [&](UINT id) { clicked.push_back(id); };
    binder->onSelChange = [&](UINT id) { changed.push_back(id); };
    QTest::mouseClick(binder->ControlAs<QCheckBox>(1006), Qt::LeftButton);
    Box(1009)->setFocus();
    QTest::keyClick(Box(1009), Qt::Key_Down);
    // The whole vectors are compared, so a second report of the same event, or a click reported as
    // a selection, would fail as well.
    EXPECT_EQ(clicked, std::vector<UINT>{1006});
    EXPECT_EQ(changed, std::vector<UINT>{1009});
    // Stores the tick in m_bPort. The other fields still hold the valid values loaded at the
    // start, so no field stops Save.
    binder->Save();
    EXPECT_EQ(fields.m_bPort, 1);
    EXPECT_TRUE(binder->AnyCheckSet());
}

}  // namespace
