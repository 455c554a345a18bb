// What the hidden browser's tests share: the application object the engine needs, an event-loop wait that
// keeps the engine running, a record of what a host reports, and the target of a page on a test agent.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/agent_web_server.h"
#include "webcfg/web_container_host.h"

// The application, made once, offscreen unless the caller chose another platform.
inline QApplication* BrowserTestApp() {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char name[] = "pembrosk_browser_test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

// Runs the event loop until pred holds or timeoutMs passed. QTest::qWaitFor sleeps between its rounds of
// events, and with several pages loading the engine then never finishes one: wait with this instead.
inline bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pred()) loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!pred()) loop.exec();
    return pred();
}

// The browser's renderer processes below this process (the engine forks them from a helper of its own).
inline int RendererProcesses() {
    std::map<int, int> parent;
    std::map<int, bool> renderer;
    DIR* d = opendir("/proc");
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        const int pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || state == 'Z') continue;
        parent[pid] = ppid;
        std::ifstream cmd("/proc/" + std::string(e->d_name) + "/cmdline");
        const std::string args((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
        renderer[pid] = args.find("--type=renderer") != std::string::npos;
    }
    closedir(d);
    const int self = getpid();
    int n = 0;
    for (const auto& [pid, isRenderer] : renderer) {
        if (!isRenderer) continue;
        for (int p = parent[pid]; p > 1; p = parent.count(p) ? parent[p] : 0) {
            if (p == self) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// What a host reported: the requests submitted and failed (with their texts), and how often it went idle.
struct HostLog {
    explicit HostLog(CWebContainerHost& host) {
        QObject::connect(&host, &CWebContainerHost::PageSubmitted,
                         [this](int request, DWORD, int) { submitted.push_back(request); });
        QObject::connect(&host, &CWebContainerHost::PageFailed,
                         [this](int request, DWORD, int, const QString& text) {
                             failed.push_back(request);
                             texts.push_back(text.toStdString());
                         });
        QObject::connect(&host, &CWebContainerHost::Idle, [this] { ++idle; });
    }
    std::vector<int> submitted, failed;
    std::vector<std::string> texts;
    int idle = 0;
};

// Page kind `kind` of the test agent `server`, with the login of its options.
inline CPageRequest AgentTarget(const testpeers::AgentWebServer& server, WORD kind,
                                const testpeers::AgentWebOptions& o, DWORD node = 1) {
    CPageRequest t;
    t.m_dwIP = text::InetAddr("127.0.0.1");
    t.m_nPort = server.Port();
    t.m_strUser = o.user;
    t.m_strPassword = o.password;
    t.m_nPageKind = kind;
    t.m_nNodeId = node;
    return t;
}

// The submissions (any method but GET) that reached path, in the order they came.
inline std::vector<testpeers::AgentLogEntry> Posts(const testpeers::AgentWebServer& s,
                                                   const std::string& path) {
    std::vector<testpeers::AgentLogEntry> out;
    for (const testpeers::AgentLogEntry& e : s.Requests())
        if (e.path == path && e.method != "GET") out.push_back(e);
    return out;
}
