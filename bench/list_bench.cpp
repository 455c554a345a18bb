// Figures of the device list: building the rows of a group of 10,000 devices, and one watchdog pass over
// 10,000 devices.
#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/comm_watchdog.h"
#include "app/list_ctrl.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "platform/tick.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CListCtrl ctrl;
    ctrl.resize(1000, 700);
    for (int c = 0; c < 5; ++c) ctrl.InsertColumn(c, "c", 150);
    ctrl.show();
    app.processEvents();
    for (int rep = 0; rep < 3; ++rep) {
        QElapsedTimer t;
        t.start();
        ctrl.SetRedraw(FALSE);
        ctrl.DeleteAllItems();
        for (int i = 0; i < 10000; ++i) {
            int r = ctrl.InsertItem(-1, "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256), 8);
            ctrl.SetItemData(r, i);
            for (int c = 1; c < 5; ++c) ctrl.SetItemText(r, c, "text" + std::to_string(c));
        }
        ctrl.SetRedraw(TRUE);
        const double build = t.nsecsElapsed() / 1e6;
        app.processEvents();
        ctrl.repaint();
        std::printf("rows 10000: build %.1f ms, with first paint %.1f ms\n", build, t.nsecsElapsed() / 1e6);
        ctrl.SetViewType(rep % 2 ? CListCtrl::LVS_REPORT : CListCtrl::LVS_ICON);
    }

    // The watchdog: 10,000 connected devices that all answered in time (the usual second).
    std::vector<std::unique_ptr<_CSmartUPSINF>> records;
    CDeviceList list;
    CCriticalSection msgLock;
    const std::int64_t now = GetCurrentTime64();
    for (int i = 0; i < 10000; ++i) {
        records.push_back(std::make_unique<_CSmartUPSINF>());
        records.back()->m_Status.SetConnected(TRUE);
        records.back()->m_Query.m_tLastReply = now;
        list.m_devices.push_back(records.back().get());
    }
    double best = 1e9;
    for (int rep = 0; rep < 20; ++rep) {
        QElapsedTimer t;
        t.start();
        CCommWatchdog::Pass(&msgLock, &list, GetCurrentTime64(), nullptr);
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("watchdog pass over 10000 devices: %.3f ms (best of 20)\n", best);
    return 0;
}
