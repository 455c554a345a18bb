// The six device and group dialogs driven through their controls offscreen: each check with its message
// and focus, the byte limits in the code page, presets, and what OK and Cancel hand back.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/add_new_host.h"
#include "app/add_new_sation.h"
#include "app/change_station_map.h"
#include "app/dev_pass_port_dlg.h"
#include "app/sation_property.h"
#include "app/sys_set_dlg.h"
#include "core/all_node_list.h"
#include "core/device_tree.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/dialog_driver.h"

namespace {

// All bits set, which is what inet_addr returns for text that is not a dotted address. The
// "localhost" row expects it in m_dwIP, while m_dwHostIP holds the address the name resolved to.
constexpr DWORD kNone = 0xFFFFFFFFu;

// Looks the text up at the moment of the call, in the language then set, so expected messages stay
// right if the resource wording changes.
QString Msg(UINT id) { return CAppResources::LoadString(id); }
// Each arg call fills the lowest-numbered place marker still left, so lo goes in first and hi
// second. Both limits are part of the allowed range: Range(0, 254) goes with a refused 255.
QString Range(int lo, int hi) { return Msg(IDS_VALIDATE_INT_RANGE).arg(lo).arg(hi); }
QString Bytes(int n) { return Msg(IDS_VALIDATE_STRING_SIZE).arg(n); }

// Types text as a user's input method commits it, one character at a time.
void Type(QWidget* w, const QString& s) {
    // One commit event per character lets the edit accept or refuse each one by itself, so a
    // refused character does not take its neighbours with it. sendEvent delivers before it
    // returns, which is why an event on the stack will do. A QChar is one UTF-16 unit, so a
    // character beyond the basic plane would arrive here in two halves.
    for (QChar c : s) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(w, &commit);
    }
}

// Goes round the limits that apply to typing and also reaches a disabled edit. Tests use it to put
// in values that the check on OK then has to judge; use Type when the typing limit itself is under
// test.
void SetText(QWidget& dlg, UINT id, const QString& s) { Ctl(dlg, id)->setText(s); }

// Language and code page are set through global calls and not per dialog, so the fixture puts both
// back to known values on each side of a test. The expected English captions and the byte counts
// depend on that.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt can build no widget before the application object exists.
        TestApp();
        CAppResources::SetLanguage(ResLanguage::English);
        text::SetAnsiCodePage("windows-1252");
    }
    // Also runs after a failed ASSERT has left the test body early, so a language or code page set
    // halfway through a loop does not reach the next test.
    void TearDown() override {
        CAppResources::SetLanguage(ResLanguage::English);
        text::SetAnsiCodePage("windows-1252");
    }
};

// ---- Add UPS ---------------------------------------------------------------------------------------

TEST_F(DialogTest, AddUpsStartsWithOneDeviceAndTheCountDisabled) {
    CAddNewHost dlg;
    dlg.m_strCommunity = "private";
    // open() shows the dialog and returns at once, so the test can go on to work its controls;
    // exec() would block here. Members meant as presets have to be set before this call.
    dlg.open();
    EXPECT_EQ(dlg.windowTitle(), "Add UPS");
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_COMMUNITY)->text(), "private");
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_COUNT)->text(), "1");
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_ADDRESS)->text(), "");
    for (UINT id : {CAddNewHost::IDC_COUNT, CAddNewHost::IDC_DEVICES, CAddNewHost::IDC_SPIN_COUNT}) {
        EXPECT_FALSE(Ctl<QWidget>(dlg, id)->isEnabled()) << id;
    }
    auto* phase = Ctl<QCheckBox>(dlg, CAddNewHost::IDC_3PHASE);
    // The dialog itself is on screen by now, so a false isVisible() means the box is hidden in its
    // own right.
    EXPECT_FALSE(phase->isVisible());
    EXPECT_FALSE(phase->isEnabled());

    Ctl<QCheckBox>(dlg, CAddNewHost::IDC_SUBSEQUENT)->click();
    for (UINT id : {CAddNewHost::IDC_COUNT, CAddNewHost::IDC_DEVICES, CAddNewHost::IDC_SPIN_COUNT}) {
        EXPECT_TRUE(Ctl<QWidget>(dlg, id)->isEnabled()) << id;
    }
    // A second click has to undo the first: the count controls follow the state of the box, not
    // the mere fact that it was clicked.
    Ctl<QCheckBox>(dlg, CAddNewHost::IDC_SUBSEQUENT)->click();
    EXPECT_FALSE(Ctl(dlg, CAddNewHost::IDC_COUNT)->isEnabled());
}

// One run of the dialog: what is put in, then what must come out. Rows that stay open are judged
// by message and focus, and their count and address columns are not looked at. Rows that close are
// judged by the members, and their focus column is not looked at.
struct HostCase {
    const char* address;
    bool subsequent;
    const char* count;
    bool closes;
    // Can differ from the typed count: with subsequent false the first row types "5" and still
    // gets 1.
    UINT count_out;
    DWORD ip;      // m_dwIP after OK
    DWORD hostIp;  // m_dwHostIP after OK
    // 0 does not imply success: an empty address keeps the dialog open and moves the focus without
    // any message.
    int message;   // string id of the message, 0 for none, -1 for the range message, -2 not a number
    UINT focus;
};

// clang-format off
const HostCase kHostCases[] = {
    // address                 subsequent count  closes n  m_dwIP                    m_dwHostIP                msg                   focus
    {"192.168.1.20",           false,     "5",   true,  1, inet_addr("192.168.1.20"), inet_addr("192.168.1.20"), 0,                   0},
    {"192.168.1.20",           true,      "5",   true,  5, inet_addr("192.168.1.20"), inet_addr("192.168.1.20"), 0,                   0},
    {"192.168.1.20",           true,      "0",   true,  0, inet_addr("192.168.1.20"), inet_addr("192.168.1.20"), 0,                   0},
    {"10.1",                   false,     "1",   true,  1, inet_addr("10.0.0.1"),     inet_addr("10.0.0.1"),     0,                   0},
    {"192.168.1.20",           true,      "255", false, 0, 0,                         0,                         -1,                  CAddNewHost::IDC_COUNT},
    {"192.168.1.20",           true,      "two", false, 0, 0,                         0,                         -2,                  CAddNewHost::IDC_COUNT},
    {"",                       false,     "1",   false, 0, 0,                         0,                         0,                   CAddNewHost::IDC_ADDRESS},
    {"localhost",              true,      "3",   true,  3, kNone,                     inet_addr("127.0.0.1"),    0,                   0},
    {"no-such-host.invalid",   false,     "1",   false, 0, 0,                         0,                         IDS_CANNOT_FIND_HOST, CAddNewHost::IDC_ADDRESS},
};
// clang-format on

TEST_F(DialogTest, AddUpsChecksCountAndAddressAndResolvesNamesOnce) {
    // The row "10.1" rests on the short form inet_addr accepts, where the last part fills the
    // remaining three bytes, giving 10.0.0.1. Zero is a valid count when subsequent devices are
    // wanted, so "0" closes the dialog and comes back as 0.
    for (const HostCase& c : kHostCases) {
        SCOPED_TRACE(std::string(c.address) + " count " + c.count);
        // A fresh dialog for each row, so no member or control state carries over from the row
        // before.
        CAddNewHost dlg;
        dlg.open();
        SetText(dlg, CAddNewHost::IDC_ADDRESS, c.address);
        if (c.subsequent) Ctl<QCheckBox>(dlg, CAddNewHost::IDC_SUBSEQUENT)->click();
        SetText(dlg, CAddNewHost::IDC_COUNT, c.count);
        const OkOutcome out = PressOk(dlg);
        EXPECT_EQ(out.closed, c.closes);
        // The two negative codes stand for messages that are not a plain lookup: "255" gives the
        // range text with 0 and 254 filled in, "two" gives the text for something that is not an
        // unsigned number.
        const QString expected = c.message == -1   ? Range(0, 254)
                                 : c.message == -2 ? Msg(IDS_VALIDATE_UINT)
                                 : c.message > 0   ? Msg(UINT(c.message))
                                                   : QString();
        EXPECT_EQ(out.message, expected);
        if (c.closes) {
            EXPECT_EQ(out.result, QDialog::Accepted);
            EXPECT_EQ(dlg.m_nCount, c.count_out);
            EXPECT_EQ(dlg.m_dwIP, c.ip);
            EXPECT_EQ(dlg.m_dwHostIP, c.hostIp);
            // The address comes back as typed, so "10.1" and "localhost" are kept and the numeric
            // forms are found in the two IP members.
            EXPECT_EQ(dlg.m_strAddress, c.address);
        } else {
            // The outcome reports the focused control as its id in decimal text, hence the
            // conversion.
            EXPECT_EQ(out.focus, QString::number(c.focus));
        }
    }
}

TEST_F(DialogTest, AddUpsCountIsOneAgainOnceSubsequentIsCleared) {
    CAddNewHost dlg;
    dlg.open();
    SetText(dlg, CAddNewHost::IDC_ADDRESS, "10.0.0.1");
    auto* subsequent = Ctl<QCheckBox>(dlg, CAddNewHost::IDC_SUBSEQUENT);
    subsequent->click();
    SetText(dlg, CAddNewHost::IDC_COUNT, "5");
    subsequent->click();
    // Clearing the box leaves the typed 5 on show. The fall back to one device happens when OK
    // reads the controls, so the edit's text alone does not tell the count that will be used.
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_COUNT)->text(), "5");
    const OkOutcome out = PressOk(dlg);
    ASSERT_TRUE(out.closed);
    EXPECT_EQ(dlg.m_nCount, 1u);
    EXPECT_FALSE(dlg.m_bSubsequent);
}

TEST_F(DialogTest, AddUpsIgnoresABadCountInTheDisabledEdit) {
    CAddNewHost dlg;
    dlg.open();
    SetText(dlg, CAddNewHost::IDC_ADDRESS, "10.0.0.1");
    // 999 is above the limit of 254 and would be refused with the box ticked. With the box clear
    // the edit's content is not checked at all, and the count is 1.
    SetText(dlg, CAddNewHost::IDC_COUNT, "999");
    const OkOutcome out = PressOk(dlg);
    EXPECT_TRUE(out.closed) << out.message.toStdString();
    EXPECT_EQ(dlg.m_nCount, 1u);
}

TEST_F(DialogTest, AddUpsCancelledWhileTheNameIsLookedUpStaysCancelled) {
    CAddNewHost dlg;
    dlg.open();
    SetText(dlg, CAddNewHost::IDC_ADDRESS, "localhost");
    // Clicked directly and not through PressOk, because the test has to step in between the click
    // and the answer of the lookup.
    Ctl<QAbstractButton>(dlg, IDOK)->click();
    // Looking up a name does not finish within the click. Had the dialog closed already, the
    // cancel below would prove nothing, so the test stops here in that case.
    ASSERT_TRUE(dlg.isVisible());
    Ctl<QAbstractButton>(dlg, IDCANCEL)->click();
    EXPECT_FALSE(dlg.isVisible());
    // The answer arrives after the cancel and must not turn it into OK.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ctl<QAbstractButton>(dlg, IDOK)->isEnabled(); }, 5000));
    // The wait above ends when OK is enabled again, taken as the sign that the lookup is over.
    // Checking the result any sooner could pass before the late answer had arrived.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DialogTest, AddUpsArrowsStepTheCountWithinItsRange) {
    CAddNewHost dlg;
    dlg.open();
    // Needed first: the spin control starts disabled, and click() on a disabled button does
    // nothing.
    Ctl<QCheckBox>(dlg, CAddNewHost::IDC_SUBSEQUENT)->click();
    auto* spin = Ctl<QWidget>(dlg, CAddNewHost::IDC_SPIN_COUNT);
    // The arrows are found by object name inside the spin control. If those names change,
    // findChild returns null and the clicks below would go through a null pointer.
    auto* up = spin->findChild<QToolButton*>("up");
    auto* down = spin->findChild<QToolButton*>("down");
    SetText(dlg, CAddNewHost::IDC_COUNT, "253");
    up->click();
    // From 253 the first click reaches 254 and the second must leave it there; the value neither
    // wraps round nor goes past the limit. The lower end does the same at 0.
    up->click();
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_COUNT)->text(), "254");
    SetText(dlg, CAddNewHost::IDC_COUNT, "1");
    down->click();
    down->click();
    EXPECT_EQ(Ctl(dlg, CAddNewHost::IDC_COUNT)->text(), "0");
}

TEST_F(DialogTest, AddUpsCancelHandsBackNothing) {
    CAddNewHost dlg;
    dlg.open();
    SetText(dlg, CAddNewHost::IDC_ADDRESS, "10.0.0.9");
    Ctl<QAbstractButton>(dlg, IDCANCEL)->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The typed address stays in the edit: on Cancel neither the text nor the number is copied to
    // the members, which keep their starting values.
    EXPECT_EQ(dlg.m_strAddress, "");
    EXPECT_EQ(dlg.m_dwIP, 0u);
}

// ---- Add UPS Group -----------------------------------------------------------------------------------

class GroupDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        CTreeGuard guard(m_tree);
        for (const char* name : {"Root", "Office"}) {
            auto* group = new CTreeNode;
            group->m_strName = name;
            guard.Nodes().AddTail(group);
        }
        auto* device = new CTreeNode;
        device->m_strName = "ups-a";
        guard.Nodes().AddTail(device);
    }
    CDeviceTree m_tree;
};

TEST_F(GroupDialogTest, GroupNameMustBeNewAndNotEmpty) {
    struct Case {
        const char* name;
        bool closes;
        UINT message;
    };
    const Case cases[] = {
        {"Lab", true, 0},
        {"root", true, 0},
        {"Root", false, IDS_GROUP_NAME_EXISTS},
        {"ups-a", false, IDS_GROUP_NAME_EXISTS},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAddNewSation dlg;
        dlg.m_pTree = &m_tree;
        dlg.open();
        SetText(dlg, CAddNewSation::IDC_NAME, c.name);
        const OkOutcome out = PressOk(dlg);
        EXPECT_EQ(out.closed, c.closes);
        EXPECT_EQ(out.message, c.message ? Msg(c.message) : QString());
        if (c.closes) {
            EXPECT_EQ(dlg.m_strName, c.name);
        } else {
            EXPECT_EQ(out.focus, QString::number(CAddNewSation::IDC_NAME));
        }
    }
}

// Limits count bytes of the code page: ten Han characters fill a 20-byte name under CP936.
TEST_F(GroupDialogTest, GroupNameLimitCountsBytesOfTheCodePage) {
    struct Case {
        const char* codePage;
        QString typed;
        int kept;
    };
    const Case cases[] = {
        {"CP936", QString(11, QChar(0x4E2D)), 10},
        {"CP950", QString(11, QChar(0x4E2D)), 10},
        {"windows-1252", QString(21, QChar(0xE9)), 20},
        {"windows-1252", QString(25, QChar('a')), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        text::SetAnsiCodePage(c.codePage);
        CAddNewSation dlg;
        dlg.m_pTree = &m_tree;
        dlg.open();
        auto* edit = Ctl(dlg, CAddNewSation::IDC_NAME);
        Type(edit, c.typed);
        EXPECT_EQ(edit->text(), c.typed.left(c.kept));
        const OkOutcome out = PressOk(dlg);
        ASSERT_TRUE(out.closed) << out.message.toStdString();
        EXPECT_EQ(dlg.m_strName, text::Utf8ToAnsi(c.typed.left(c.kept).toStdString()));
    }
}

TEST_F(GroupDialogTest, TextPutInPastTheLimitIsRefusedOnOk) {
    CAddNewSation dlg;
    dlg.m_pTree = &m_tree;
    dlg.open();
    SetText(dlg, CAddNewSation::IDC_NAME, "Lab");
    Ctl<QCheckBox>(dlg, CAddNewSation::IDC_MAP)->click();
    SetText(dlg, CAddNewSation::IDC_MAP_FILE, QString(251, 'm'));
    const OkOutcome out = PressOk(dlg);
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.message, Bytes(250));
    EXPECT_EQ(out.focus, QString::number(CAddNewSation::IDC_MAP_FILE));
}

// Answers the file dialog that the next click opens with path, and keeps answering until the click has
// returned: on a loaded machine a dialog can be answered before its own loop runs, and would then wait.
// The path goes into the file name field whole: a name alone is taken from the folder the dialog shows,
// which it may still be listing, and a box the dialog raises about a name it cannot find is closed, or
// the next answer would be given under it.
class FileDialogAnswer {
public:
    // Must be constructed before the click that opens the chooser, since that click does not
    // return until the chooser has closed. The timer fires inside the chooser's own event loop.
    // The path is captured by value, so the handler does not depend on the caller's string.
    explicit FileDialogAnswer(const QString& path) {
        QObject::connect(&m_timer, &QTimer::timeout, [path] {
            // Looked for first, because a box raised by the file dialog is modal above it. The
            // handler then returns and leaves the next answer to a later tick.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->reject();
                return;
            }
            // The chooser is created inside the dialog's click handler, so the test holds no
            // pointer to it and has to search the top-level windows. This finds Qt's own widget
            // dialog; a native one would have no "fileNameEdit" child.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d || !d->isVisible()) continue;
                if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
                // Queued, so accept runs after this handler has returned. Called directly, it
                // could raise a box with its own loop and hold up the very handler that has to
                // close that box. Calling by name is also needed because QFileDialog::accept is
                // protected.
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
        });
        m_timer.start(20);
    }

private:
    // Stops when the object goes out of scope. The tests give it a block of its own around the
    // click, so it cannot answer a dialog opened later.
    QTimer m_timer;
};

TEST_F(GroupDialogTest, MapBoxEnablesThePathAndTheChooserKeepsTheCurrentDirectory) {
    QTemporaryDir pictures(QDir::tempPath() + "/pembrosk-ddx-pictures-XXXXXX");
    ASSERT_TRUE(pictures.isValid());
    const QString picture = pictures.filePath("plant.BMP");
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
    }
    const QString cwd = QDir::currentPath();

    CAddNewSation dlg;
    dlg.m_pTree = &m_tree;
    dlg.open();
    auto* path = Ctl(dlg, CAddNewSation::IDC_MAP_FILE);
    auto* browse = Ctl<QAbstractButton>(dlg, CAddNewSation::IDC_BROWSE);
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    Ctl<QCheckBox>(dlg, CAddNewSation::IDC_MAP)->click();
    EXPECT_TRUE(path->isEnabled());
    EXPECT_TRUE(browse->isEnabled());

    {
        FileDialogAnswer answer(picture);
        browse->click();
    }
    EXPECT_EQ(path->text(), picture);
    EXPECT_EQ(QDir::currentPath(), cwd);

    SetText(dlg, CAddNewSation::IDC_NAME, "Plant");
    const OkOutcome out = PressOk(dlg);
    ASSERT_TRUE(out.closed);
    EXPECT_TRUE(dlg.m_bMap);
    EXPECT_EQ(dlg.m_strMapFile, picture.toStdString());
}

// ---- Backgroung Map ---------------------------------------------------------------------------------

TEST_F(DialogTest, MapDialogShowsTheGroupAndItsPathAndLimitsThePath) {
    CChangeStationMap dlg;
    dlg.m_strGroupName = "Office";
    dlg.m_strMapPath = "/srv/maps/office.bmp";
    dlg.open();
    EXPECT_EQ(dlg.windowTitle(), "Backgroung Map");
    EXPECT_EQ(Ctl<QLabel>(dlg, CChangeStationMap::IDC_GROUP_NAME)->text(), "Office");
    EXPECT_EQ(Ctl(dlg, CChangeStationMap::IDC_MAP_PATH)->text(), "/srv/maps/office.bmp");

    // One byte over this dialog's limit of 256, which differs from the 250 of the group dialog.
    // The refused OK leaves the dialog usable: the same one is corrected and accepted below.
    SetText(dlg, CChangeStationMap::IDC_MAP_PATH, QString(257, 'p'));
    OkOutcome out = PressOk(dlg);
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.message, Bytes(256));
    EXPECT_EQ(out.focus, QString::number(CChangeStationMap::IDC_MAP_PATH));

    // The blanks at both ends are deliberate: the path must come back exactly as entered, without
    // trimming.
    SetText(dlg, CChangeStationMap::IDC_MAP_PATH, " /srv/maps/plant.jpg ");
    out = PressOk(dlg);
    ASSERT_TRUE(out.closed);
    EXPECT_EQ(dlg.m_strMapPath, " /srv/maps/plant.jpg ");
}

TEST_F(DialogTest, MapDialogChooserSetsPathAndFileName) {
    QTemporaryDir pictures(QDir::tempPath() + "/pembrosk-ddx-pictures-XXXXXX");
    const QString picture = pictures.filePath("site.jpg");
    {
        QFile f(picture);
        // An empty file is enough, since the chooser needs it to exist and its content is not
        // looked at here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CChangeStationMap dlg;
    dlg.open();
    {
        FileDialogAnswer answer(picture);
        Ctl<QAbstractButton>(dlg, CChangeStationMap::IDC_BROWSE)->click();
    }
    // Checked before any OK: here the chooser fills the members itself, unlike in the tests above,
    // where the members are read after OK.
    EXPECT_EQ(dlg.m_strFileName, "site.jpg");
    EXPECT_EQ(dlg.m_strMapPath, picture.toStdString());
    EXPECT_EQ(Ctl(dlg, CChangeStationMap::IDC_MAP_PATH)->text(), picture);
    // The members were already filled before this click, so it is the result that tells a caller
    // the dialog was cancelled.
    Ctl<QAbstractButton>(dlg, IDCANCEL)->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// ---- Property --------------------------------------------------------------------------------------

TEST_F(DialogTest, PropertyShowsWhatTheCommandFilledIn) {
    // m_bDevice decides which member the name label shows: m_strDevice for a device, m_strName for
    // a group. The window title is m_strName in both cases.
    struct Case {
        bool device;
        const char* shownName;
    };
    for (const Case& c : {Case{false, "Office"}, Case{true, "ups-a.example"}}) {
        SCOPED_TRACE(c.device ? "device" : "group");
        CSationProperty dlg;
        dlg.m_bDevice = c.device;
        dlg.m_strName = "Office";
        dlg.m_strDevice = "ups-a.example";
        dlg.m_strType = c.device ? "UPS" : "Group";
        dlg.m_strLocation = "Root";
        dlg.m_strContent = "Contains 2 Groups and 5 UPS";
        dlg.m_strMap = "/srv/maps/office.bmp";
        dlg.open();
        EXPECT_EQ(dlg.windowTitle(), "Office");
        EXPECT_EQ(Ctl<QLabel>(dlg, CSationProperty::IDC_NAME)->text(), c.shownName);
        EXPECT_EQ(Ctl<QLabel>(dlg, CSationProperty::IDC_TYPE)->text(), dlg.m_strType.c_str());
        EXPECT_EQ(Ctl<QLabel>(dlg, CSationProperty::IDC_LOCATION)->text(), "Root");
        EXPECT_EQ(Ctl<QLabel>(dlg, CSationProperty::IDC_CONTENT)->text(), "Contains 2 Groups and 5 UPS");
        auto* map = Ctl<QPlainTextEdit>(dlg, CSationProperty::IDC_MAP);
        EXPECT_EQ(map->toPlainText(), "/srv/maps/office.bmp");
        EXPECT_TRUE(map->isReadOnly());
        const QImage icon = Ctl<QLabel>(dlg, CSationProperty::IDC_ICON)->pixmap().toImage();
        const QImage expected =
            CAppResources::LoadPixmap(c.device ? IDI_LIST_UPS : IDI_LIST_GROUP, 32).toImage();
        // Two null images compare equal, so without this check a missing icon resource would pass
        // the comparison below.
        EXPECT_FALSE(icon.isNull());
        // Compared as images because QImage compares pixel content, while QPixmap has no equality
        // operator.
        EXPECT_EQ(icon, expected);
        const OkOutcome out = PressOk(dlg);
        EXPECT_TRUE(out.closed);
        EXPECT_EQ(out.result, QDialog::Accepted);
    }
}

// ---- Web Authentication ----------------------------------------------------------------------------

TEST_F(DialogTest, WebAuthenticationStartsEmptyWithPort80AndMasksThePassword) {
    CDevPassPortDlg dlg;
    dlg.open();
    EXPECT_EQ(dlg.windowTitle(), "Web Authentication");
    EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_ACCOUNT)->text(), "");
    EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_PASSWORD)->text(), "");
    // Masking affects the display alone; text() still returns the real password, which is how the
    // empty check above can work.
    EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_PASSWORD)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_HTTP_PORT)->text(), "80");
}

TEST_F(DialogTest, WebPortIsAWholeNumberFrom1To65535) {
    struct Case {
        const char* port;
        bool closes;
        QString message;
    };
    // Both ends of the range are tried along with their neighbours outside it: 1 and 65535 pass, 0
    // and 65536 get the range message. "-1" counts as not being an unsigned number, so it gets the
    // other message, as do letters and an empty edit.
    const Case cases[] = {
        {"1", true, {}},
        {"8080", true, {}},
        {"65535", true, {}},
        {"0", false, Range(1, 65535)},
        {"65536", false, Range(1, 65535)},
        {"-1", false, Msg(IDS_VALIDATE_UINT)},
        {"http", false, Msg(IDS_VALIDATE_UINT)},
        {"", false, Msg(IDS_VALIDATE_UINT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        CDevPassPortDlg dlg;
        dlg.open();
        SetText(dlg, CDevPassPortDlg::IDC_ACCOUNT, "admin");
        SetText(dlg, CDevPassPortDlg::IDC_PASSWORD, "s3cret");
        SetText(dlg, CDevPassPortDlg::IDC_HTTP_PORT, c.port);
        const OkOutcome out = PressOk(dlg);
        EXPECT_EQ(out.closed, c.closes);
        EXPECT_EQ(out.message, c.message);
        if (c.closes) {
            // std::stoul throws on text such as "http", so the conversion is kept to the rows that
            // close.
            EXPECT_EQ(dlg.m_nHttpPort, UINT(std::stoul(c.port)));
            EXPECT_EQ(dlg.m_strAccount, "admin");
            EXPECT_EQ(dlg.m_strPassword, "s3cret");
        } else {
            EXPECT_EQ(out.focus, QString::number(CDevPassPortDlg::IDC_HTTP_PORT));
        }
    }
}

// ---- System Options --------------------------------------------------------------------------------

TEST_F(DialogTest, SystemOptionsShowsThePresetsAndTakesDigitsOnly) {
    CSysSetDlg dlg;
    dlg.m_strCommunity = "public";
    dlg.m_nSnmpPort = 161;
    dlg.m_nNameFormat = 1;
    dlg.open();
    EXPECT_EQ(dlg.windowTitle(), "System Options");
    EXPECT_EQ(Ctl(dlg, CSysSetDlg::IDC_COMMUNITY)->text(), "public");
    auto* port = Ctl(dlg, CSysSetDlg::IDC_SNMP_PORT);
    EXPECT_EQ(port->text(), "161");
    auto* format = Ctl<QComboBox>(dlg, CSysSetDlg::IDC_NAME_FORMAT);
    // Stops the test if the count is wrong, because the lines below rely on entries 0 and 1 and on
    // index 1 being selectable.
    ASSERT_EQ(format->count(), 2);
    EXPECT_EQ(format->itemText(0), "IP or Domain name");
    EXPECT_EQ(format->itemText(1), "UPS name(Location)");
    EXPECT_EQ(format->currentIndex(), 1);
    // Removes the preset 161, so that what remains afterwards comes from the typing alone.
    port->clear();
    // Of the six characters the letter, the dash and the blank are refused one by one, and the
    // digits around them still go in, leaving 162.
    Type(port, "1a6-2 ");
    EXPECT_EQ(port->text(), "162");
}

TEST_F(DialogTest, SystemOptionsPortIsFrom1To64000AndCommunityAtMost50Bytes) {
    struct Case {
        const char* community;
        const char* port;
        bool closes;
        QString message;
        UINT focus;
    };
    // Named variables because the rows below keep bare pointers from c_str(), which stay valid
    // only as long as these strings live.
    const std::string fifty(50, 'c');
    const std::string fiftyOne(51, 'c');
    // The last row breaks both rules, 51 bytes and port 0. It must report the community, so that
    // control is checked before the port. The first five rows hold each limit and the port values
    // just outside it.
    const Case cases[] = {
        {"public", "1", true, {}, 0},
        {"public", "64000", true, {}, 0},
        {fifty.c_str(), "161", true, {}, 0},
        {"public", "0", false, Range(1, 64000), CSysSetDlg::IDC_SNMP_PORT},
        {"public", "64001", false, Range(1, 64000), CSysSetDlg::IDC_SNMP_PORT},
        {fiftyOne.c_str(), "0", false, Bytes(50), CSysSetDlg::IDC_COMMUNITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.community).substr(0, 8) + " " + c.port);
        CSysSetDlg dlg;
        dlg.m_nNameFormat = 0;
        dlg.open();
        SetText(dlg, CSysSetDlg::IDC_COMMUNITY, c.community);
        SetText(dlg, CSysSetDlg::IDC_SNMP_PORT, c.port);
        const OkOutcome out = PressOk(dlg);
        EXPECT_EQ(out.closed, c.closes);
        EXPECT_EQ(out.message, c.message);
        if (c.closes) {
            EXPECT_EQ(dlg.m_nSnmpPort, UINT(std::stoul(c.port)));
            EXPECT_EQ(dlg.m_strCommunity, c.community);
        } else {
            EXPECT_EQ(out.focus, QString::number(c.focus));
        }
    }
}

// A stored format that is neither entry shows none and comes back unchanged unless one is picked, so
// "nothing chosen" never reaches the header as -1.
TEST_F(DialogTest, SystemOptionsNameFormatComesBackAsPresetOrAsPicked) {
    struct Case {
        int preset;
        int picked;  // -1: none picked
        int result;
    };
    // With preset 7 and nothing picked, the list shows no selection and OK gives 7 back. With
    // preset 7 and entry 1 picked, the result is 1. A preset of -1 is kept as well, so -1 can come
    // back when it was there from the start.
    const Case cases[] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 1}, {7, -1, 7}, {7, 1, 1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + " " + std::to_string(c.picked));
        CSysSetDlg dlg;
        dlg.m_nNameFormat = c.preset;
        dlg.open();
        auto* format = Ctl<QComboBox>(dlg, CSysSetDlg::IDC_NAME_FORMAT);
        EXPECT_EQ(format->currentIndex(), c.preset == 0 || c.preset == 1 ? c.preset : -1);
        // Skipped for -1, since setCurrentIndex(-1) would clear the selection, which is not the
        // same as the user leaving the list alone.
        if (c.picked >= 0) format->setCurrentIndex(c.picked);
        const OkOutcome out = PressOk(dlg);
        ASSERT_TRUE(out.closed);
        EXPECT_EQ(dlg.m_nNameFormat, c.result);
    }
}

// ---- Texts in the three languages --------------------------------------------------------------------

TEST_F(DialogTest, CaptionsAndLabelsFollowTheLanguage) {
    struct Case {
        ResLanguage lang;
        const char* addUps;
        const char* groupLabel;
        const char* webPortLabel;
    };
    const Case cases[] = {
        {ResLanguage::English, "Add UPS", "&Group name: ", "&HTTP Port:"},
        {ResLanguage::TraditionalChinese, "新增 UPS", "群組名稱(&G): ", "HTTP 連接埠(&H):"},
        {ResLanguage::SimplifiedChinese, "添加 UPS", "组名称(&G): ", "HTTP 端口(&H):"},
    };
    for (const Case& c : cases) {
        // Has to come before the dialogs are constructed. None of them is opened here, so their
        // captions and labels must already be filled in by the constructors, in the language set
        // at that time.
        CAppResources::SetLanguage(c.lang);
        CAddNewHost host;
        CAddNewSation group;
        CDevPassPortDlg web;
        EXPECT_EQ(host.windowTitle(), QString::fromUtf8(c.addUps));
        // Labels are found by an object name made of "label:" and a number. If that numbering
        // changes, findChild returns null and the text() call would go through it. The & marks the
        // shortcut letter and is part of the text compared.
        EXPECT_EQ(group.findChild<QLabel*>("label:1005")->text(), QString::fromUtf8(c.groupLabel));
        EXPECT_EQ(web.findChild<QLabel*>("label:1010")->text(), QString::fromUtf8(c.webPortLabel));
        // Compared with the dialog's resource text and not with a literal, so this checks that the
        // button follows the current language without fixing its wording here.
        EXPECT_EQ(Ctl<QAbstractButton>(web, IDOK)->text(),
                  CAppResources::DialogText(IDD_WEB_AUTHENTICATION, 1));
    }
}

}  // namespace
