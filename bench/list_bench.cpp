// Figures of the device list in the running program (offscreen): building the rows of a group of 10,000
// devices, switching display modes over them, and one watchdog pass over 10,000 devices.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/dir_tree_ctrl.h"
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
#include "platform/qt/qt_message_pump.h"
#include "platform/text.h"
#include "platform/tick.h"
#include "tests/support/snmp_agents.h"

namespace {

constexpr int kDevices = 10000;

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
bool WriteTree(const CString& path, std::uint16_t port, DWORD* pGroupId) {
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
    *pGroupId = group->m_dwId;
    for (int i = 0; i < kDevices; ++i) {
        CTreeNode* d = add(group);
        d->UpdateIcon(TRUE);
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CQtMessagePump pump;
    testpeers::TempDir dir("pembrosk-list-bench");
    CDirTreeCtrl::SetTreeDirectory(dir.Path() + "/");
    DWORD groupId = 0;
    if (!WriteTree(dir.Path() + "/" + kTreeFileName, testpeers::FreeUdpPort(), &groupId)) {
        std::fprintf(stderr, "cannot write the tree file\n");
        return 1;
    }

    auto doc = std::make_unique<CLanterwickDoc>();
    auto* frame = new CMainFrame(*doc);
    doc->SetFrame(frame);
    doc->OnNewDocument();
    frame->resize(1280, 800);
    frame->show();
    CLanterwickView* view = frame->ListView();
    view->OnInitialUpdate();
    frame->MapView()->OnInitialUpdate();
    app.processEvents();
    CListCtrl* list = view->GetListCtrl();

    Figures build, paint;
    for (int rep = 0; rep < 7; ++rep) {
        view->ShowGroup(0);
        app.processEvents();
        QElapsedTimer t;
        t.start();
        view->ShowGroup(groupId);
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

    // Every device answered a moment ago: the usual second of the watchdog, nobody lost.
    {
        CSingleLock lock(doc->Tree().Lock());
        CSingleLock listLock(doc->GetSmartUPS()->GetDeviceList()->m_csList);
        for (_CSmartUPSINF* r : doc->GetSmartUPS()->GetDeviceList()->m_devices) {
            r->m_Status.SetConnected(TRUE);
            r->m_Query.m_tLastReply = GetCurrentTime64();
        }
    }
    Figures pass;
    for (int rep = 0; rep < 50; ++rep) {
        QElapsedTimer t;
        t.start();
        view->CheckCommunication();
        pass.Add(Ms(t));
    }
    std::printf("watchdog pass over %zu devices with the count text: median %.3f ms, best %.3f ms\n",
                doc->GetSmartUPS()->GetDeviceList()->m_devices.size(), pass.Median(), pass.Best());

    // The pass that finds every device lost at once (the worst second).
    {
        CSingleLock lock(doc->Tree().Lock());
        for (_CSmartUPSINF* r : doc->GetSmartUPS()->GetDeviceList()->m_devices)
            r->m_Query.m_tLastReply = GetCurrentTime64() - 100000;
    }
    QElapsedTimer t;
    t.start();
    view->CheckCommunication();
    std::printf("watchdog pass that marks all %d devices lost: %.1f ms\n", kDevices, Ms(t));

    doc->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doc.reset();
    CDirTreeCtrl::SetTreeDirectory("");
    return 0;
}
