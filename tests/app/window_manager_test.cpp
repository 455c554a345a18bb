// The real program under a real X server and window manager (Xvfb and openbox): it starts maximised every
// time, and a second start restores it to a placement that keeps the whole window on the screen. Skipped
// with a message where the X server or the window manager is not installed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "tests/support/tree_files.h"

namespace {

// Each test gets a private folder with a copy of the program, an X server on a display of its own
// and a window manager on that display. SetUp builds them in that order because each needs the one
// before it. Run gives all processes one environment, Tool collects the output of the X utilities,
// and Frame turns that output into a WindowState. Windows change some time after a request, so the
// test polls Frame through WaitFor instead of looking once.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 800;

struct WindowState {
    bool found = false;
    bool maximised = false;
    QRect frame;  // the client window's place on the root window, its WM frame not included
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (Debian: xvfb, openbox, x11-utils)";
        }
        ASSERT_TRUE(tmp.isValid());
        for (const char* d : {"bin", "run", "config", "data"})
            QDir().mkpath(tmp.filePath(QString::fromLatin1(d)));
        bin = tmp.filePath(QStringLiteral("bin/pembrosk"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEMBROSK_BIN), bin));
        ASSERT_TRUE(testpeers::WriteRootOnlyTreeFile(
            tmp.filePath(QStringLiteral("bin/SnmpUPSTree.dat")).toStdString()));
        // The server picks a free display itself and writes its number once it accepts connections.
        x.reset(Run(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenW).arg(kScreenH),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                    QProcess::SeparateChannels));
        QByteArray number;
        // The number is gathered until its newline because it can arrive in pieces: "12\n" read as
        // "1" and then "2\n" would otherwise give display ":1".
        ASSERT_TRUE(WaitFor(
            [&] {
                x->waitForReadyRead(100);
                number += x->readAllStandardOutput();
                return number.contains('\n');
            },
            30000))
            << "the X server did not start";
        display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        wm.reset(Run(QStringLiteral("openbox"), {}));
        // The window manager sets this property on the root window once it is in charge. A program
        // started earlier could map its window with nobody there to maximise it.
        ASSERT_TRUE(WaitFor(
            [&] {
                return Tool(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id");
            },
            30000))
            << "the window manager did not start";
    }
    void TearDown() override {
        // Clients go before the server they are connected to. This also runs after a skipped or
        // failed SetUp, when some of the pointers are still null.
        for (auto* p : {program.get(), wm.get(), x.get()}) {
            if (p && p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(2000);
                }
            }
        }
    }

    QProcess* Run(const QString& exe, const QStringList& args,
                  QProcess::ProcessChannelMode mode = QProcess::ForwardedErrorChannel) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Still empty when Xvfb itself is started; SetUp fills it in before anything that needs a
        // display runs.
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TMPDIR"), tmp.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(tmp.path());
        p->setProcessChannelMode(mode);
        p->start(exe, args);
        p->waitForStarted(5000);
        // The caller owns the process. A failed start is not reported here; it shows up later as
        // empty output or a wait that runs out.
        return p;
    }
    QString Tool(const QString& exe, const QStringList& args) {
        std::unique_ptr<QProcess> p(Run(exe, args));
        p->waitForFinished(5000);
        return QString::fromLocal8Bit(p->readAllStandardOutput());
    }
    template <class F>
    static bool WaitFor(F done, int ms = 10000) {
        QElapsedTimer t;
        t.start();
        // The limit is checked only between calls, so a slow condition can overrun it.
        while (t.elapsed() < ms) {
            if (done()) return true;
            QThread::msleep(50);
        }
        return false;
    }
    // The program's mapped main window, found by its title.
    WindowState Frame() {
        WindowState s;
        const QString tree =
            Tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        // The closing quote right after the name keeps out windows whose titles merely begin with
        // it.
        static const QRegularExpression line(QStringLiteral("(0x[0-9a-f]+) \"Pembrosk\""));
        for (auto it = line.globalMatch(tree); it.hasNext();) {
            const QString id = it.next().captured(1);
            const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
            // Windows with the same title that are not mapped are passed over; the first viewable
            // one is taken.
            if (!info.contains(QStringLiteral("IsViewable"))) continue;
            auto field = [&](const char* name) {
                // The optional minus sign matters for a window placed partly off the screen, at x
                // -5 for example. A missing field reads as 0.
                const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
                return re.match(info).captured(1).toInt();
            };
            s.found = true;
            s.frame = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                            field("Height"));
            const QString state =
                Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
            // Both directions are needed: a window stretched only in height does not count as
            // maximised.
            s.maximised = state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                          state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
            break;
        }
        return s;
    }

    // Declared before the processes, so the folder is removed only after they have been destroyed.
    QTemporaryDir tmp;
    QString bin, display;
    std::unique_ptr<QProcess> x, wm, program;
};

TEST_F(WindowManagerTest, EveryStartIsMaximisedAndARestoreStaysOnTheScreen) {
    const QRect screen(0, 0, kScreenW, kScreenH);
    // All rounds share the same config folder and tree file, so each start meets whatever the
    // previous run saved.
    for (int i = 0; i < 10; ++i) {
        program.reset(Run(bin, {}));
        // Kept outside the condition so that the failure message can show the last state seen.
        WindowState s;
        ASSERT_TRUE(WaitFor([&] {
            s = Frame();
            return s.found && s.maximised;
        })) << "start "
            << i << ": not maximised, at " << s.frame.x() << "," << s.frame.y() << " " << s.frame.width()
            << "x" << s.frame.height();
        EXPECT_TRUE(screen.contains(s.frame)) << "start " << i;
        // The tenth program stays up for the second start below. The others must have ended before
        // the next round, or the new start would find a running instance and quit.
        if (i < 9) {
            program->terminate();
            ASSERT_TRUE(program->waitForFinished(10000));
        }
    }
    // A second start asks the first to restore its window and ends; the restored window, title bar and
    // status bar included, lies on the screen.
    std::unique_ptr<QProcess> second(Run(bin, {}));
    ASSERT_TRUE(second->waitForFinished(10000));
    WindowState s;
    ASSERT_TRUE(WaitFor([&] {
        s = Frame();
        // A default WindowState is not maximised either, so without the check of found a missing
        // window would pass as restored.
        return s.found && !s.maximised;
    }));
    // With a height of 800 the last row is 799: a window at y 20 may be 780 high, but not 781.
    EXPECT_TRUE(screen.contains(s.frame))
        << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height();
    // The position is that of the client area, so a top of 0 would pass the check above yet leave
    // no room for the title bar.
    EXPECT_GT(s.frame.top(), 0) << "the title bar is off the screen";
}

}  // namespace
