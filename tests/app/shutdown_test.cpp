// Shut-down with the real engines at work: a tree of devices polled from a real agent, then the document
// is closed. Both engine threads must be stopped and joined before the tree with its records is freed;
// the sanitizer builds of this test catch any thread that still touches a record.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_doc.h"
#include "app/main_frame.h"
#include "core/smart_ups.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "scratch_tree_dir.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

TEST(ShutdownTest, EnginesStopBeforeTheTreeAndItsRecordsAreFreed) {
    TestApp();
    ScratchTreeDir tmp;
    ASSERT_TRUE(tmp.isValid());

    testpeers::SnmpdAgent agent;
    ASSERT_TRUE(agent.Start(polltest::AgentOverrides(polltest::kSinglePhase), "0.0.0.0"))
        << agent.LastError();

    auto doc = std::make_unique<CLanterwickDoc>();
    auto* frame = new CMainFrame(*doc);
    CDirTreeCtrl* tree = frame->TreeCtrl();
    tree->InitTree();
    CSmartUPS* engine = doc->GetSmartUPS();
    engine->m_pHeader = doc->GetHeader();

    // Forty devices, every one answered by the agent on its own loopback address.
    constexpr int kDevices = 40;
    std::vector<_CSmartUPSINF*> records;
    {
        CSingleLock lock(*engine->GetLock());
        CTreeNode* site = tree->AddGroupNode("Site", CTreeGuard(doc->Tree()).Root());
        engine->SetNodeList(&CTreeGuard(doc->Tree()).Nodes());
        engine->SetCurrentGroup(CTreeGuard(doc->Tree()).Root(), site);
        for (int i = 1; i <= kDevices; ++i) {
            BOOL bNew = FALSE;
            const std::string ip = "127.0.0." + std::to_string(i);
            CTreeNode* n = engine->AddDevice(text::InetAddr(ip.c_str()), &bNew, 0);
            ASSERT_TRUE(bNew);
            n->m_pInfo->m_Query.m_wPort = agent.Port();
            n->m_pInfo->m_Query.m_nPhase = 0;
            records.push_back(n->m_pInfo);
        }
    }
    engine->Start(nullptr, doc->GetSnmp());
    ASSERT_NE(engine->GetWindow(), nullptr);

    // Wait until replies are arriving, so the worker and the polling thread are busy with records.
    QElapsedTimer t;
    t.start();
    int identified = 0;
    while (t.elapsed() < 20000) {
        identified = 0;
        {
            CSingleLock lock(*engine->GetLock());
            for (_CSmartUPSINF* r : records)
                if (r->m_Status.GetState() != UIS_UNIDENTIFIED) ++identified;
        }
        if (identified >= kDevices / 2) break;
        QTest::qWait(50);
    }
    ASSERT_GE(identified, kDevices / 2);

    bool pollingRunning = true, snmpRunning = true;
    QPointer<CMainFrame> framePtr(frame);
    QObject::connect(tree, &QObject::destroyed, [&] {
        pollingRunning = engine->m_pThread.joinable() || IsWindow(engine->GetWindow());
        snmpRunning = doc->GetSnmp()->IsRunning();
    });
    doc->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(framePtr.isNull());
    EXPECT_FALSE(pollingRunning);
    EXPECT_FALSE(snmpRunning);
    // The nodes and records stay with the document until it goes, after the engines.
    EXPECT_EQ(CTreeGuard(doc->Tree()).Nodes().size(), static_cast<size_t>(kDevices + 2));
    doc.reset();
}

}  // namespace
