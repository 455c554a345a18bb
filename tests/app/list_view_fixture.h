// What the device list's widget tests share: a tree file written into a scratch directory, and the
// program's document, frame and views started on it as the application starts them (with the real
// engines), then closed in the program's shut-down order.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/dir_tree_ctrl.h"
#include "app/engine_notices.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/list_ctrl.h"
#include "app/main_frame.h"
#include "app/map_view.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/smart_ups.h"
#include "core/tree_file.h"
#include "core/tree_node.h"
#include "platform/qt/qt_message_pump.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "tests/support/snmp_agents.h"

namespace listtest {

// A tree being written: groups and devices with the ids the all-node list hands out, root id 0.
class TreeBuilder {
public:
    TreeBuilder() { m_pRoot = Group("Root", nullptr); }

    CTreeNode* Root() const { return m_pRoot; }
    CTreeNode* Group(const CString& name, CTreeNode* parent) {
        CTreeNode* n = Add(parent);
        n->m_strName = name;
        n->UpdateIcon(FALSE);
        return n;
    }
    // A device at address:port polled every intervalMs, with the identity texts a file keeps.
    CTreeNode* Device(CTreeNode* parent, const std::string& address, std::uint16_t port, DWORD intervalMs,
                      const CString& sysName = "") {
        CTreeNode* n = Add(parent);
        n->UpdateIcon(TRUE);
        CSnmpQuery& q = n->m_pInfo->m_Query;
        q.m_dwIP = text::InetAddr(address.c_str());
        q.m_strAddress = address;
        q.m_wPort = port;
        q.m_dwInterval = intervalMs;
        n->m_pInfo->m_BasicInfo.m_strSysName = sysName;
        return n;
    }
    bool Save(const CString& path, const _UPSConfigHeader& header) {
        return SaveTreeFile(path, header, &m_nodes, nullptr) != FALSE;
    }

private:
    CTreeNode* Add(CTreeNode* parent) {
        auto* n = new CTreeNode;
        n->m_dwId = m_nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        m_nodes.AddTail(n);
        if (parent) parent->AddChild(n);
        return n;
    }

    CCAllNodeList m_nodes;
    CTreeNode* m_pRoot;
};

// The program on a tree file of its own.
class ListViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        m_pump = std::make_unique<CQtMessagePump>();
        CDirTreeCtrl::SetTreeDirectory(m_dir.Path() + "/");
        m_header.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
    }
    void TearDown() override {
        Close();
        // No box or menu of these tests opened while a lock was held.
        EXPECT_EQ(LockHeldAtModalCount(), 0u);
        CDirTreeCtrl::SetTreeDirectory("");
        m_pump.reset();
    }

    CString TreePath() const { return m_dir.Path() + "/" + kTreeFileName; }

    // Writes the tree and starts the program on it, as the application's start does.
    void Start(TreeBuilder& tree) {
        ASSERT_TRUE(tree.Save(TreePath(), m_header));
        StartOnFolder();
    }
    // Starts the program on whatever the tree file's folder holds now.
    void StartOnFolder() {
        m_doc = std::make_unique<CLanterwickDoc>();
        m_frame = new CMainFrame(*m_doc);
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_frame->resize(1000, 700);
        m_frame->show();
        m_view = m_frame->ListView();
        m_view->OnInitialUpdate();
        m_frame->MapView()->OnInitialUpdate();
        m_list = m_view->GetListCtrl();
        m_tree = m_frame->TreeCtrl();
        ASSERT_NE(m_tree, nullptr);
    }
    // The shut-down: engines stopped and joined, then the frame with the views, the tree and its records.
    void Close() {
        if (!m_doc) return;
        m_doc->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_doc.reset();
        m_frame = nullptr;
        m_view = nullptr;
        m_list = nullptr;
        m_tree = nullptr;
    }

    // Runs the event loop until done() holds (checked under the engine's message lock) or time is up.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            {
                CSingleLock lock(*Engine()->GetLock());
                if (done()) return true;
            }
            if (t.elapsed() > limit.count()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
    }
    void Pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }

    CSmartUPS* Engine() const { return m_doc->GetSmartUPS(); }
    // The target the polling engine posts its notices to.
    HWND NoticeTarget() const { return m_doc->Notices().GetSafeHwnd(); }
    CTreeNode* Node(DWORD id) const { return m_tree->FindNodeById(id); }
    // The list row of a node; -1 when it has none.
    int Row(const CTreeNode* n) const { return m_list->FindItemByData(n->m_dwId); }
    QString Pane(int pane) const { return m_frame->GetPaneText(pane); }

    testpeers::TempDir m_dir{"pembrosk-listview"};
    _UPSConfigHeader m_header;
    std::unique_ptr<CQtMessagePump> m_pump;
    std::unique_ptr<CLanterwickDoc> m_doc;
    CMainFrame* m_frame = nullptr;
    CLanterwickView* m_view = nullptr;
    CListCtrl* m_list = nullptr;
    CDirTreeCtrl* m_tree = nullptr;
};

}  // namespace listtest
