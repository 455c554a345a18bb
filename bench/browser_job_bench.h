// What the hidden browser's benchmarks share: the engine's start, and one job of UPS pages, one per agent
// port, run through a container host on the GUI thread while its longest stall and the peak memory are
// watched.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "webcfg/web_container_host.h"

namespace benchjob {

// What the browser engine needs before the application is made: offscreen unless the caller chose a
// platform, and shared GL contexts.
inline void PrepareBrowserApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// False, saying why, when the engine would end the process at its start (root with its sandbox on).
inline bool BrowserCanStart() {
    if (CWebContainerHost::EngineCanStart()) return true;
    std::fprintf(stderr, "run as root with QTWEBENGINE_DISABLE_SANDBOX=1\n");
    return false;
}

struct JobFigures {
    double wallMs = 0;
    double longestStallMs = 0;
    long peakRssKiB = 0;
    int submitted = 0;
    int failed = 0;
};

// Requests one UPS page with plan for each port (devices 1, 2, ... of 127.0.0.1) and returns once the host
// is idle (or after limitMs). rssKiB is sampled every 20 ms on a thread of its own for the peak; a failed
// page's text goes to stderr.
template <class Rss>
JobFigures RunUpsJob(CWebContainerHost& host, const CFillPlan& plan, const std::vector<std::uint16_t>& ports,
                     Rss rssKiB, int limitMs) {
    JobFigures f;
    std::atomic<bool> sampling{true};
    std::atomic<long> peak{rssKiB()};
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max(peak.load(), rssKiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // A 5 ms timer on the GUI thread: the longest gap between its ticks, less its interval, is the longest
    // time the thread did not get back to its event loop.
    QElapsedTimer since;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        f.longestStallMs = std::max(f.longestStallMs, since.nsecsElapsed() / 1e6 - 5.0);
        since.restart();
    });
    QEventLoop loop;
    QObject::connect(&host, &CWebContainerHost::PageSubmitted, [&](int, DWORD, int) { ++f.submitted; });
    QObject::connect(&host, &CWebContainerHost::PageFailed, [&](int, DWORD, int, const QString& text) {
        ++f.failed;
        std::fprintf(stderr, "failed: %s\n", text.toUtf8().constData());
    });
    QObject::connect(&host, &CWebContainerHost::Idle, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    since.start();
    tick.start(5);
    DWORD node = 1;
    for (std::uint16_t port : ports) {
        CPageRequest t;
        t.m_dwIP = text::InetAddr("127.0.0.1");
        t.m_nPort = port;
        t.m_nPageKind = CFGPAGE_UPS;
        t.m_nNodeId = node++;
        host.Request(t, plan);
    }
    loop.exec();
    f.wallMs = wall.nsecsElapsed() / 1e6;
    tick.stop();
    sampling = false;
    sampler.join();
    f.peakRssKiB = peak;
    return f;
}

}  // namespace benchjob
