// Figures of the device list in the running program (offscreen): building the rows of a group of 10,000
// devices, switching display modes over them, watchdog passes, the window's longest stall when every
// device is lost at once or comes back at once, and the GUI's cost per engine notice at 2,000 to 10,000.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dir_tree_ctrl.h"
#include "app/engine_notices.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/list_ctrl.h"
#include "app/main_frame.h"
#include "app/map_view.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "core/smart_ups.h"
#include "core/tree_file.h"
#include "core/tree_node.h"
#include "platform/message.h"
#include "platform/qt/qt_message_pump.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "platform/tick.h"
#include "tests/support/snmp_agents.h"

namespace {

constexpr int kFullDevices = 10000;

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Figures {
    std::vector<double> v;
    void Add(double ms) { v.push_back(ms); }
    double Median() {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double Best() { return *std::min_element(v.begin(), v.end()); }
};

// Root with one group holding every device; the devices sit on loopback addresses where nothing
// answers, so the polling engine's few early requests go nowhere else.
bool WriteTree(const CString& path, std::uint16_t port, int nDevices, DWORD* pGroupId) {
    CCAllNodeList nodes;
    auto add = [&](CTreeNode* parent) {
        auto* n = new CTreeNode;
        n->m_dwId = nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        nodes.AddTail(n);
        if (parent) parent->AddChild(n);
        return n;
    };
    CTreeNode* root = add(nullptr);
    root->m_strName = "Root";
    CTreeNode* group = add(root);
    group->m_strName = "Big";
    // A floor plan behind the group, so the map draws every device that changes.
    QImage plan(1600, 1000, QImage::Format_RGB32);
    plan.fill(QColor(236, 240, 226));
    const CString planPath = path + ".plan.bmp";
    plan.save(text::ToQString(planPath), "BMP");
    group->m_strMapFile = planPath;
    group->m_bAutoArrange = FALSE;
    *pGroupId = group->m_dwId;
    for (int i = 0; i < nDevices; ++i) {
        CTreeNode* d = add(group);
        d->UpdateIcon(TRUE);
        d->m_ptPos = POINT{16 + (i * 37) % 1500, (i * 53) % 900};
        const std::string address = "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        d->m_pInfo->m_Query.m_dwIP = text::InetAddr(address.c_str());
        d->m_pInfo->m_Query.m_strAddress = address;
        d->m_pInfo->m_Query.m_wPort = port;
        d->m_pInfo->m_BasicInfo.m_strSysName = "ups-" + std::to_string(i);
        d->m_pInfo->m_BasicInfo.m_strSysContact = "ops@example";
        d->m_pInfo->m_BasicInfo.m_strSysLocation = "rack " + std::to_string(i % 40);
    }
    _UPSConfigHeader header;
    header.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    return SaveTreeFile(path, header, &nodes, nullptr) != FALSE;
}

// Runs the event loop from start() until done() holds (or limitMs passed) and returns the longest time
// the GUI thread was busy between two turns of the loop, start() and the paints it causes included.
double LongestStall(const std::function<void()>& start, const std::function<bool()>& done, int limitMs) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (done() || clock.elapsed() > limitMs) loop.quit();
    });
    QTimer::singleShot(0, [&] {
        last = clock.nsecsElapsed();
        start();
        beat.start();
    });
    loop.exec();
    // One more turn so that the paints the work asked for are part of the figure.
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    return std::max(static_cast<double>(longest), static_cast<double>(t.nsecsElapsed())) / 1e6;
}

// Every device answered a moment ago.
void MarkAllAnswered(CLanterwickDoc& doc, bool bConnected) {
    CSingleLock lock(doc.Tree().Lock());
    CSingleLock listLock(doc.GetSmartUPS()->GetDeviceList()->m_csList);
    for (_CSmartUPSINF* r : doc.GetSmartUPS()->GetDeviceList()->m_devices) {
        r->m_Status.SetConnected(bConnected ? TRUE : FALSE);
        r->m_Query.m_tLastReply = GetCurrentTime64();
    }
}

std::vector<DWORD> DeviceIds(CLanterwickDoc& doc) {
    std::vector<DWORD> ids;
    CSingleLock lock(doc.Tree().Lock());
    CSingleLock listLock(doc.GetSmartUPS()->GetDeviceList()->m_csList);
    for (_CSmartUPSINF* r : doc.GetSmartUPS()->GetDeviceList()->m_devices)
        ids.push_back(r->m_BasicInfo.m_dwNodeId);
    return ids;
}

// Posts one data notice per device to the window, as the polling engine does, and runs the loop until
// the window has handled them all; returns the longest stall, and the total time in *pTotalMs.
double NoticeBurst(CLanterwickDoc& doc, const std::vector<DWORD>& ids, double* pTotalMs) {
    int handled = 0;
    const QMetaObject::Connection c = QObject::connect(&doc.Notices(), &CEngineNotices::deviceChanged,
                                                       [&handled](quint32, int) { ++handled; });
    QElapsedTimer t;
    t.start();
    const double stall = LongestStall(
        [&] {
            for (DWORD id : ids) PostMessage(doc.Notices().GetSafeHwnd(), WM_UPS_NOTIFY, UPSN_DATA_935, id);
        },
        [&] { return handled >= static_cast<int>(ids.size()); }, 60000);
    if (pTotalMs) *pTotalMs = Ms(t);
    QObject::disconnect(c);
    return stall;
}

struct Window {
    testpeers::TempDir dir{"pembrosk-list-bench"};
    std::unique_ptr<CLanterwickDoc> doc;
    CMainFrame* frame = nullptr;
    CLanterwickView* view = nullptr;
    DWORD groupId = 0;

    bool Open(int nDevices) {
        CDirTreeCtrl::SetTreeDirectory(dir.Path() + "/");
        if (!WriteTree(dir.Path() + "/" + kTreeFileName, testpeers::FreeUdpPort(), nDevices, &groupId)) {
            std::fprintf(stderr, "cannot write the tree file\n");
            return false;
        }
        doc = std::make_unique<CLanterwickDoc>();
        frame = new CMainFrame(*doc);
        doc->OnNewDocument();
        frame->resize(1280, 800);
        frame->show();
        view = frame->ListView();
        view->OnInitialUpdate();
        frame->MapView()->OnInitialUpdate();
        QCoreApplication::processEvents();
        return true;
    }
    ~Window() {
        if (!doc) return;
        doc->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        doc.reset();
        CDirTreeCtrl::SetTreeDirectory("");
    }
};

// The GUI's cost of one data notice of a connected device, the group of every device shown.
double CostPerNotice(int nDevices) {
    Window w;
    if (!w.Open(nDevices)) return -1;
    w.view->ShowGroup(w.groupId);
    QCoreApplication::processEvents();
    MarkAllAnswered(*w.doc, true);
    const std::vector<DWORD> ids = DeviceIds(*w.doc);
    Figures f;
    for (int rep = 0; rep < 5; ++rep) {
        double total = 0;
        NoticeBurst(*w.doc, ids, &total);
        f.Add(total * 1000 / static_cast<double>(ids.size()));
    }
    return f.Median();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CQtMessagePump pump;
    {
        Window w;
        if (!w.Open(kFullDevices)) return 1;
        CLanterwickView* view = w.view;
        CLanterwickDoc* doc = w.doc.get();
        CListCtrl* list = view->GetListCtrl();

        Figures build, paint;
        for (int rep = 0; rep < 7; ++rep) {
            view->ShowGroup(0);
            app.processEvents();
            QElapsedTimer t;
            t.start();
            view->ShowGroup(w.groupId);
            build.Add(Ms(t));
            list->CurrentView()->repaint();
            paint.Add(Ms(t));
        }
        std::printf(
            "show a group of %d devices (rows rebuilt, device list refilled): median %.1f ms, best %.1f ms\n",
            list->GetItemCount(), build.Median(), build.Best());
        std::printf("  the same with the first paint of the report: median %.1f ms\n", paint.Median());

        Figures modes[3];
        for (int rep = 0; rep < 5; ++rep) {
            for (int m = 0; m < 3; ++m) {
                QElapsedTimer t;
                t.start();
                view->NextViewMode();  // 2 -> 4 -> 1 -> 2
                list->CurrentView()->repaint();
                modes[m].Add(Ms(t));
            }
        }
        std::printf(
            "mode switch over %d rows: to map %.1f ms, to large icons %.1f ms, to report %.1f ms (medians)\n",
            list->GetItemCount(), modes[0].Median(), modes[1].Median(), modes[2].Median());

        // The usual second of the watchdog, nobody lost.
        MarkAllAnswered(*doc, true);
        Figures pass;
        for (int rep = 0; rep < 50; ++rep) {
            QElapsedTimer t;
            t.start();
            view->CheckCommunication();
            pass.Add(Ms(t));
        }
        std::printf("watchdog pass over %zu devices with the count text: median %.3f ms, best %.3f ms\n",
                    doc->GetSmartUPS()->GetDeviceList()->m_devices.size(), pass.Median(), pass.Best());

        // The worst seconds: every device lost in one pass, then every device back in one burst of
        // notices; the group of all devices shown in the report, then on the map.
        const std::vector<DWORD> ids = DeviceIds(*doc);
        for (const char* mode : {"report", "map"}) {
            if (std::string(mode) == "map") {
                w.frame->OnViewButton();  // report -> map
                app.processEvents();
            }
            Figures lostPass, lostStall, backStall;
            for (int rep = 0; rep < 3; ++rep) {
                MarkAllAnswered(*doc, true);
                {
                    CSingleLock lock(doc->Tree().Lock());
                    for (_CSmartUPSINF* r : doc->GetSmartUPS()->GetDeviceList()->m_devices)
                        r->m_Query.m_tLastReply = GetCurrentTime64() - 100000;
                }
                double passMs = 0;
                lostStall.Add(LongestStall(
                    [&] {
                        QElapsedTimer t;
                        t.start();
                        view->CheckCommunication();
                        passMs = Ms(t);
                    },
                    [] { return true; }, 60000));
                lostPass.Add(passMs);
                backStall.Add(NoticeBurst(*doc, ids, nullptr));
            }
            std::printf(
                "%s: watchdog pass that marks all %d devices lost %.1f ms, longest stall of the window %.1f "
                "ms\n",
                mode, kFullDevices, lostPass.Median(), lostStall.Median());
            std::printf(
                "%s: all %d devices back in one burst of notices: longest stall of the window %.1f ms\n",
                mode, kFullDevices, backStall.Median());
        }
    }
    for (int n : {2000, 5000, 10000})
        std::printf("GUI cost per data notice with %d devices: %.1f us (median of 5 bursts)\n", n,
                    CostPerNotice(n));
    return 0;
}
