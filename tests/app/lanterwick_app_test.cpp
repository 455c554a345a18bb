// The start-up of the application object: title and caption, the maximised frame, the profile, a
// command-line document opened by the document's open step, and one that cannot be opened ending the
// start without a window.
#include "app/lanterwick_app.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_doc.h"
#include "app/main_frame.h"
#include "core/device_record.h"
#include "core/device_tree.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "res/resource.h"
#include "scratch_tree_dir.h"
#include "tests/support/tree_files.h"

namespace {

// Runs the global theApp through InitInstance and ExitInstance and checks the frame, document,
// titles and recent files left in between. The fixture points the temp, config and working
// directories at a scratch directory before the application starts, writes a tree file there, and
// puts the old values back after the application has ended. Because theApp is one object shared by
// the tests, each fixture test must leave it ended for the next. The last test stands outside the
// fixture and checks only the language of Qt's standard buttons.
class LanterwickAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(tmp.isValid());
        oldTmp = qgetenv("TMPDIR");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        // QSettings on Unix looks up XDG_CONFIG_HOME for its user-scope files, so it has to be set
        // before InitInstance or a test makes a settings object.
        qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toLocal8Bit());
        oldCwd = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        // Trap port 0: the trap listener takes a free port instead of the standard one.
        ASSERT_TRUE(testpeers::WriteRootOnlyTreeFile(CDirTreeCtrl::TreeFilePath(kTreeFileName)));
    }
    void TearDown() override {
        // The application ends first, while the directories still point at the scratch ones. This
        // also runs after a refused start and after a test that has already called ExitInstance,
        // so ExitInstance has to stand a repeated call.
        theApp.ExitInstance();
        QDir::setCurrent(oldCwd);
        qputenv("TMPDIR", oldTmp);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // Hidden top-level widgets are not counted. Callers compare a count from before with one from
    // after, so windows left by something else do not matter.
    static int VisibleWindows() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) ++n;
        return n;
    }

    ScratchTreeDir tmp;
    QByteArray oldTmp, oldConfig;
    QString oldCwd;
};

TEST_F(LanterwickAppTest, StartWithoutArgumentsShowsTheMaximisedFrameTitledPembrosk) {
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame* frame = theApp.GetMainWnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(theApp.GetDocument()->GetTitle(), QStringLiteral("Pembrosk"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Pembrosk"));
    EXPECT_TRUE(frame->isVisible());
    // windowState is a set of flags, so the maximised bit is tested rather than the whole value
    // compared.
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    // These two names select the QSettings store, and RecentFileListIsReadFromTheProfile writes
    // its entries under the same pair.
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Local AppWizard-Generated Applications"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pembrosk"));
    EXPECT_EQ(frame->ListView() != nullptr, true);
}

TEST_F(LanterwickAppTest, ADocumentOnTheCommandLineIsOpenedAndTheFrameShown) {
    QString path = tmp.filePath(QStringLiteral("site.dat"));
    {
        // The end of this block closes the file, which flushes its buffer, before InitInstance
        // reads it.
        CLanterwickDoc writer;
        // The reader takes the records only under a tag it accepts; with kTag12, for example, it
        // resets the header and leaves the list empty.
        writer.GetHeader()->m_strTag = _UPSConfigHeader::kTag10;
        auto r = std::make_unique<_CSmartUPSINF>();
        r->m_Query.m_dwIP = text::InetAddr("10.0.0.5");
        r->m_BasicInfo.m_strSysName = "ups-five";
        writer.DocDevices().push_back(std::move(r));
        std::vector<std::uint8_t> bytes;
        CArchive ar(&bytes);
        writer.Serialize(ar);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    ASSERT_TRUE(theApp.InitInstance({path}));
    CLanterwickDoc* doc = theApp.GetDocument();
    // The document takes the file's name as its title while the window caption, checked below,
    // stays the program's name.
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("site.dat"));
    ASSERT_EQ(doc->GetDocDevices().size(), 1u);
    EXPECT_EQ(doc->GetDocDevices()[0]->m_BasicInfo.m_strSysName, "ups-five");
    ASSERT_NE(theApp.GetMainWnd(), nullptr);
    EXPECT_TRUE(theApp.GetMainWnd()->isVisible());
    EXPECT_EQ(theApp.GetMainWnd()->windowTitle(), QStringLiteral("Pembrosk"));
    EXPECT_EQ(theApp.RecentFiles().value(0), QFileInfo(path).absoluteFilePath());
}

TEST_F(LanterwickAppTest, MissingOrEmptyDocumentEndsTheStartWithoutAWindow) {
    QFile empty(tmp.filePath(QStringLiteral("empty.dat")));
    // Opening for writing and closing at once leaves a file of zero bytes, the second case of the
    // loop.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const QString& path : {tmp.filePath(QStringLiteral("missing.dat")), empty.fileName()}) {
        const int before = VisibleWindows();
        bool boxShown = false;
        AnswerNextMessageBox(
            QMessageBox::Ok, [&](QMessageBox*) { boxShown = true; }, 300);
        EXPECT_FALSE(theApp.InitInstance({path})) << path.toStdString();
        // A window released with deleteLater goes only when its deferred delete is delivered, and
        // no event loop runs here, so it is delivered by hand before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(VisibleWindows(), before);
        EXPECT_FALSE(boxShown);
        theApp.ExitInstance();
        // The 350 ms wait is longer than the 300 passed to AnswerNextMessageBox, whose handler
        // refers to this pass's boxShown and must not outlive it.
        QTest::qWait(350);
    }
}

TEST_F(LanterwickAppTest, RecentFileListIsReadFromTheProfile) {
    {
        // The settings object is destroyed at the end of the block, which writes its values out
        // before the application reads them.
        QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                           QStringLiteral("Pembrosk"));
        settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/x/a.dat"));
        settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/x/b.dat"));
    }
    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_EQ(theApp.RecentFiles(), QStringList({QStringLiteral("/x/a.dat"), QStringLiteral("/x/b.dat")}));
}

// -- Saving the tree file at Quit

// Answers the modal boxes that come up one after the other, each named by its object name, and keeps what
// each showed; a box that no answer names is kept as unexpected and closed with its escape button.
class BoxAnswerer {
public:
    struct Answer {
        Answer(const char* boxName, QMessageBox::StandardButton b)
            : name(QLatin1String(boxName)), button(b) {}
        QString name;
        QMessageBox::StandardButton button;
        bool shown = false;
        QString text;
        QStringList buttons;
    };
    explicit BoxAnswerer(std::vector<Answer> answers) : m_answers(std::move(answers)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(20);
    }
    const Answer& operator[](size_t i) const { return m_answers[i]; }
    bool AllShown() const {
        for (const Answer& a : m_answers)
            if (!a.shown) return false;
        return true;
    }
    QStringList m_unexpected;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_last) return;
        m_last = box;
        for (Answer& a : m_answers) {
            if (a.shown || a.name != box->objectName()) continue;
            a.shown = true;
            a.text = box->text();
            for (QAbstractButton* b : box->buttons()) a.buttons << b->text();
            if (QAbstractButton* b = box->button(a.button)) b->click();
            return;
        }
        m_unexpected << box->objectName() + ": " + box->text();
        if (QAbstractButton* b = box->escapeButton()) b->click();
    }
    std::vector<Answer> m_answers;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

// A write past the file-size limit fails instead of ending the process, as in the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() {
        if (m_lifted) return;
        m_lifted = true;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_lifted = false;
};

class QuitSaveTest : public LanterwickAppTest {
protected:
    // The program as started, with a group added since its file was read.
    void StartWithAChange() {
        ASSERT_TRUE(theApp.InitInstance({}));
        frame = theApp.GetMainWnd();
        doc = theApp.GetDocument();
        CTreeGuard guard(doc->Tree());
        frame->TreeCtrl()->AddGroupNode("Added since", CTreeGuard(doc->Tree()).Root());
    }
    void Quit() { frame->Action(ID_APP_EXIT)->trigger(); }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool HoldsTheChange(const QString& path) {
        CDeviceTree tree;
        if (!tree.Load(path.toStdString(), TRUE)) return false;
        for (CTreeNode* n : CTreeGuard(tree).Nodes())
            if (n->m_strName == "Added since") return true;
        return false;
    }
    QString TreePath() const { return QString::fromStdString(CDirTreeCtrl::TreeFilePath(kTreeFileName)); }

    QPointer<CMainFrame> frame;
    CLanterwickDoc* doc = nullptr;
};

// A save at Quit that fails says which file and why; staying keeps the program running, and once the
// fault is mended the next Quit saves every change and ends it.
TEST_F(QuitSaveTest, AFailedSaveLetsTheUserStayAndQuitAgainOnceMended) {
    const QString gone = tmp.filePath(QStringLiteral("gone"));
    std::unique_ptr<FileSizeLimit> limit;
    // clang-format off
    const struct {
        const char* name;
        std::function<void()> make, mend;
        const char* reason;
    } faults[] = {
        {"the folder is now a file",
         [&] { QFile f(gone); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); CDirTreeCtrl::SetTreeDirectory(gone.toStdString()); },
         [&] { ASSERT_TRUE(QFile::remove(gone)); ASSERT_TRUE(QDir().mkdir(gone)); },
         "the folder no longer exists"},
        {"the file-size limit",
         [&] { limit = std::make_unique<FileSizeLimit>(16); },
         [&] { limit->Lift(); },
         "the file would exceed the file size allowed"},
    };
    // clang-format on
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        CDirTreeCtrl::SetTreeDirectory(tmp.path().toStdString());
        StartWithAChange();
        fault.make();
        const QString path = TreePath();
        {
            BoxAnswerer boxes({{"quitQuestion", QMessageBox::Yes}, {"quitSaveFailed", QMessageBox::Cancel}});
            Quit();
            EXPECT_TRUE(boxes.AllShown());
            EXPECT_EQ(boxes.m_unexpected, QStringList());
            EXPECT_TRUE(boxes[1].text.contains(path)) << boxes[1].text.toStdString();
            EXPECT_TRUE(boxes[1].text.contains(QLatin1String(fault.reason))) << boxes[1].text.toStdString();
            EXPECT_EQ(boxes[1].buttons.size(), 2);
            EXPECT_TRUE(boxes[1].buttons.contains(QStringLiteral("Stay")));
            EXPECT_TRUE(boxes[1].buttons.contains(QStringLiteral("Quit Anyway")));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(frame.isNull());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(doc->IsClosed());
        EXPECT_FALSE(HoldsTheChange(path));

        fault.mend();
        {
            BoxAnswerer boxes({{"quitQuestion", QMessageBox::Yes}});
            Quit();
            EXPECT_TRUE(boxes.AllShown());
            EXPECT_EQ(boxes.m_unexpected, QStringList());
        }
        EXPECT_TRUE(doc->IsClosed());
        EXPECT_TRUE(HoldsTheChange(path));
        theApp.ExitInstance();
        QTest::qWait(350);
    }
}

// "Quit Anyway" ends the program and leaves the file as the last good save wrote it; the end of the
// session (SIGTERM) ends it with the same failure but without any box.
TEST_F(QuitSaveTest, QuitAnywayAndTheEndOfTheSessionLeaveTheOldFile) {
    const struct {
        const char* name;
        bool bySignal;
    } ends[] = {{"Quit Anyway", false}, {"SIGTERM", true}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        StartWithAChange();
        const QByteArray before = Bytes(TreePath());
        ASSERT_FALSE(before.isEmpty());
        FileSizeLimit limit(16);
        if (end.bySignal) {
            BoxAnswerer boxes({});
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            // Bounded: a loop that the signal does not end fails the test instead of hanging it.
            QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
            EXPECT_EQ(QApplication::exec(), 0);
            theApp.ExitInstance();
            EXPECT_EQ(boxes.m_unexpected, QStringList());
        } else {
            BoxAnswerer boxes({{"quitQuestion", QMessageBox::Yes}, {"quitSaveFailed", QMessageBox::Discard}});
            Quit();
            EXPECT_TRUE(boxes.AllShown());
            EXPECT_EQ(boxes.m_unexpected, QStringList());
            EXPECT_TRUE(doc->IsClosed());
            theApp.ExitInstance();
        }
        limit.Lift();
        EXPECT_EQ(Bytes(TreePath()), before);
        EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.dat.*")}, QDir::Files), QStringList())
            << "no temporary file is left";
        QTest::qWait(350);
    }
}

}  // namespace

namespace {

// Qt's own texts follow the program's language: a Chinese user sees the standard buttons in Chinese.
TEST(LanterwickAppLanguage, QtsStandardButtonsFollowTheProgramLanguage) {
    TestApp();
    struct Case {
        const char* locale;
        bool english;
    };
    // Chinese locales expect Chinese texts; de_DE stands for the other languages, which fall back
    // to English. Going from zh_CN to en_US also shows that a language chosen earlier is given up
    // again.
    const Case cases[] = {
        {"zh_TW", false}, {"zh_HK", false}, {"zh_CN", false}, {"en_US", true}, {"de_DE", true}};
    for (const Case& c : cases) {
        CLanterwickApp::SelectLanguage(QLocale(QString::fromLatin1(c.locale)));
        // The box is built after the language is chosen, because its buttons get their texts on
        // creation. It is never shown.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            const QString t = box.button(b)->text();
            bool han = false;
            // One character in the CJK Unified Ideographs block, 4E00 to 9FFF, is enough: U+662F
            // counts, while the letters of "Yes" all lie below it.
            for (QChar ch : t) han = han || (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF);
            EXPECT_EQ(han, !c.english) << c.locale << " " << t.toStdString();
        }
    }
    // The choice holds for the whole process, so English is put back for the tests that follow.
    CLanterwickApp::SelectLanguage(QLocale(QStringLiteral("en_US")));
}

}  // namespace
