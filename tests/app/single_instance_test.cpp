// One running instance per user, with real processes of the program: a second start restores the first
// window and ends; a lock left by a killed process does not block the next start.
#include "platform/qt/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>

#include "app/lanterwick_app.h"
#include "qt_test_app.h"
#include "tests/support/tree_files.h"

// From qt_sanitizer_suppressions.cpp, linked into this test.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions();

namespace {

const QString kName = QString::fromLatin1(CLanterwickApp::kInstanceName);
const QString kTitle = QString::fromLatin1(CLanterwickApp::kWindowTitle);

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(tmp.isValid());
        runDir = tmp.filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
        QDir().mkpath(tmp.filePath(QStringLiteral("bin")));
        QDir().mkpath(tmp.filePath(QStringLiteral("config")));
        // The program keeps its tree file beside itself: a private copy keeps the build tree clean.
        bin = tmp.filePath(QStringLiteral("bin/pembrosk"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEMBROSK_BIN), bin));
        // Its tree file names trap port 0, so the trap listener of each copy takes a free port.
        treeFile = tmp.filePath(QStringLiteral("bin/SnmpUPSTree.dat"));
        ASSERT_TRUE(testpeers::WriteRootOnlyTreeFile(treeFile.toStdString()));
        oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", runDir.toLocal8Bit());
    }
    void TearDown() override {
        for (QProcess* p : procs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        qputenv("TMPDIR", oldTmp);
    }

    void AddSuppressions(QProcessEnvironment& env, const char* variable, const char* file, const char* text) {
        const QString path = tmp.filePath(QString::fromLatin1(file));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0) return;
        const QString name = QString::fromLatin1(variable);
        const QString before = env.value(name);
        env.insert(name, (before.isEmpty() ? QString() : before + QLatin1Char(' ')) +
                             QStringLiteral("suppressions=") + path);
    }
    QProcess* Start(const std::function<void()>& inChild = {}) {
        auto* p = new QProcess;
        if (inChild) p->setChildProcessModifier(inChild);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), runDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
        // The program is built without the suppressions this test links: a sanitized build hands them to
        // it through its environment, so it is judged as the widget tests are.
        AddSuppressions(env, "TSAN_OPTIONS", "tsan.supp", __tsan_default_suppressions());
        AddSuppressions(env, "LSAN_OPTIONS", "lsan.supp", __lsan_default_suppressions());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(tmp.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(bin, {});
        procs.push_back(p);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    // Runs this process's event loop (so its own instance server answers) until p ends or ms pass.
    static bool WaitEnded(QProcess* p, int ms) {
        QElapsedTimer t;
        t.start();
        while (p->state() != QProcess::NotRunning && t.elapsed() < ms) QTest::qWait(20);
        return p->state() == QProcess::NotRunning;
    }
    bool WaitListening(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QLocalSocket s;
            s.connectToServer(CSingleInstance::ServerName(kName));
            if (s.waitForConnected(100)) return true;
            QTest::qWait(50);
        }
        return false;
    }

    QTemporaryDir tmp;
    QString runDir, bin, treeFile;
    QByteArray oldTmp;
    std::vector<QProcess*> procs;
};

TEST_F(SingleInstanceTest, SecondStartRestoresTheFirstWindowAndEnds) {
    CSingleInstance first;
    ASSERT_TRUE(first.Create(kName, kTitle));
    QMainWindow window;
    window.setWindowTitle(kTitle);
    window.showMaximized();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Something else"));
    other.showMaximized();
    // A box with the application's title is not the window to restore.
    QWidget box;
    box.setWindowTitle(kTitle);
    box.showMaximized();
    QSignalSpy spy(&first, &CSingleInstance::restoreRequested);

    QProcess* second = Start();
    ASSERT_TRUE(WaitEnded(second, 10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(spy.count() > 0 || spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toString(), kTitle);
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(box.windowState() & Qt::WindowMaximized);
}

TEST_F(SingleInstanceTest, SecondStartWhileTheFirstHasNoWindowYetEndsQuietly) {
    CSingleInstance first;
    ASSERT_TRUE(first.Create(kName, kTitle));
    QProcess* second = Start();
    ASSERT_TRUE(WaitEnded(second, 10000));
    EXPECT_EQ(second->exitCode(), 0);
    // The instance is still ours.
    CSingleInstance third;
    EXPECT_FALSE(third.Create(kName, kTitle));
}

TEST_F(SingleInstanceTest, StartAfterACrashIsNotBlockedByTheStaleLock) {
    QProcess* crashed = Start();
    ASSERT_TRUE(WaitListening(10000));
    crashed->kill();
    ASSERT_TRUE(crashed->waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(CSingleInstance::ServerName(kName) + QStringLiteral(".lock")));

    QProcess* next = Start();
    EXPECT_FALSE(WaitEnded(next, 2000)) << "the start after the crash ended";
    ASSERT_TRUE(WaitListening(10000));
    // It holds the instance now: another taker is refused.
    CSingleInstance probe;
    EXPECT_FALSE(probe.Create(kName, kTitle));
}

// The end of the session closes the program in order (as "Quit" does) instead of killing it: it ends
// normally, saves its tree file on the way, and leaves the instance free.
TEST_F(SingleInstanceTest, EndOfSessionSignalClosesTheProgramInOrder) {
    for (int sig : {SIGTERM, SIGHUP}) {
        QProcess* p = Start();
        ASSERT_TRUE(WaitListening(10000));
        QTest::qWait(300);
        const QDateTime before = QFileInfo(treeFile).lastModified();
        ASSERT_EQ(kill(static_cast<pid_t>(p->processId()), sig), 0);
        ASSERT_TRUE(WaitEnded(p, 10000)) << sig;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(p->exitCode(), 0) << sig;
        EXPECT_GT(QFileInfo(treeFile).lastModified(), before) << sig;
        CSingleInstance probe;
        EXPECT_TRUE(probe.Create(kName, kTitle)) << sig;
    }
}

// A save that runs into the user's file-size limit fails as on a full disk: the program goes on and ends
// normally, the old tree file stays as it was, and no temporary file is left beside it.
TEST_F(SingleInstanceTest, ASaveBeyondTheFileSizeLimitFailsLikeAFullDisk) {
    // A tree file far larger than the other files the program writes (its lock, its profile), so that
    // only the save meets the limit.
    ASSERT_TRUE(testpeers::WriteTreeFileWithGroups(treeFile.toStdString(), 300));
    QFile f(treeFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ASSERT_GT(before.size(), 8000);
    const rlim_t limit = static_cast<rlim_t>(before.size() - 1);
    QProcess* p = Start([limit] {
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
    });
    ASSERT_TRUE(WaitListening(10000));
    ASSERT_EQ(kill(static_cast<pid_t>(p->processId()), SIGTERM), 0);
    ASSERT_TRUE(WaitEnded(p, 10000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(QFileInfo(treeFile).path()).entryList({QStringLiteral("SnmpUPSTree.dat.*")}, QDir::Files),
              QStringList());
}

TEST_F(SingleInstanceTest, InstanceIsFreeAgainAfterItsHolderIsGone) {
    {
        CSingleInstance first;
        ASSERT_TRUE(first.Create(kName, kTitle));
        CSingleInstance second;
        EXPECT_FALSE(second.Create(kName, kTitle));
    }
    CSingleInstance again;
    EXPECT_TRUE(again.Create(kName, kTitle));
}

TEST_F(SingleInstanceTest, AFolderOfItsNameThatOthersCanWriteIsNotUsed) {
    // What another user could leave in a shared temporary folder: the folder, open to all, holding a
    // lock of a live process (pid 1).
    const QString planted = QDir(runDir).filePath(QStringLiteral("pembrosk-%1").arg(getuid()));
    ASSERT_TRUE(QDir().mkpath(planted));
    ASSERT_TRUE(QFile::setPermissions(planted, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther));
    QFile lock(QDir(planted).filePath(QStringLiteral("%1-%2.lock").arg(kName).arg(getuid())));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("1\nplanted\nother-host\n");
    lock.close();

    CSingleInstance first;
    EXPECT_TRUE(first.Create(kName, kTitle)) << "a planted lock kept the program from starting";
    EXPECT_FALSE(CSingleInstance::ServerName(kName).startsWith(planted + QLatin1Char('/')));
}

}  // namespace
