// The map inside the running program, with the real engines and an snmpsim agent on loopback: the map
// mode shows the current group over its picture, an agent that stops answering turns red on the map as
// the watchdog marks it lost, and a double click on a group opens it with its own picture.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "app/node_drawing.h"
#include "list_view_fixture.h"
#include "res/resource.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;
using namespace std::chrono_literals;

// The time until a device counts as lost grows with this interval, so a short one keeps the wait
// for the red label short.
constexpr DWORD kIntervalMs = 1000;

// The thresholds accept strong red only; the pale picture colours used below, such as (230, 230,
// 200), count as neither red nor blue.
bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }

// Tests ask for a minimum number of matching pixels, since the exact shape of the text depends on
// the font. Points outside the image are skipped, so a rectangle may reach past its edge.
int Count(const QImage& img, const QRect& r, bool (*pred)(QColor)) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.rect().contains(x, y) && pred(img.pixelColor(x, y))) ++n;
    return n;
}

class MapProgramTest : public ListViewFixture {
protected:
    // Each picture gets its own size, by which a test can tell which one the map has loaded.
    CString Picture(const char* name, QSize size, QColor colour) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const CString path = m_dir.Path() + "/" + name;
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    CMapView* Map() const { return m_frame->MapView(); }
    // The label starts right below the 16-pixel icon and 16 pixels to its left. For a node at
    // (120, 90) that is the map rectangle from (104, 106), 48 wide and 20 high, moved into window
    // coordinates.
    QRect Label(const CTreeNode* n) const {
        return QRect(Map()->WindowPoint(QPoint(n->m_ptPos.x - 16, n->m_ptPos.y + 16)), QSize(48, 20));
    }
    QRect Icon(const CTreeNode* n) const {
        return QRect(Map()->WindowPoint(QPoint(n->m_ptPos.x, n->m_ptPos.y)), QSize(16, 16));
    }
};

TEST_F(MapProgramTest, AgentThatStopsAnsweringTurnsRedOnTheMap) {
    testpeers::SnmpsimAgents agent;
    ASSERT_TRUE(agent.Start({"127.0.68.1"}, {polltest::AgentRows(polltest::kSinglePhase)}, "vormed"))
        << agent.LastError();
    TreeBuilder t;
    t.Root()->m_strMapFile = Picture("root.bmp", QSize(500, 320), QColor(230, 230, 200));
    // Marks the group as already arranged; otherwise the automatic layout would replace the stored
    // place (120, 90).
    t.Root()->m_bAutoArrange = TRUE;
    CTreeNode* dev = t.Device(t.Root(), "127.0.68.1", agent.Port(), kIntervalMs);
    dev->m_ptPos = POINT{120, 90};
    // The id is kept because the node is looked up by it in the running program after Start.
    const DWORD id = dev->m_dwId;
    Start(t);
    m_frame->OnCommand(ID_MAP_BACKGROUND);
    ASSERT_EQ(m_view->GetViewMode(), 4);
    ASSERT_TRUE(Map()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));

    ASSERT_TRUE(WaitUntil([&] { return Node(id)->m_pInfo->m_Status.IsConnected(); }, 40s));
    // Lets pending events run, so that the map has drawn the connected state before its image is
    // read.
    Pump(100);
    CTreeNode* node = Node(id);
    EXPECT_EQ(Map()->Picture().size(), QSize(500, 320));
    EXPECT_EQ(node->m_ptPos.x, 120);
    EXPECT_EQ(MapIconOf(node->m_pInfo->m_Status.m_hIcon), 247u);
    EXPECT_GT(Count(Map()->WindowImage(), Label(node), IsBlue), 5);
    // QImage::copy makes a copy of its own, which later drawing in the window image does not
    // change.
    const QImage connectedIcon = Map()->WindowImage().copy(Icon(node));

    // Lost once more than 1000 ms x 4 / 1000 = 4 s passed without a reply; the map changes with it.
    agent.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !Node(id)->m_pInfo->m_Status.IsConnected(); }, 30s));
    EXPECT_EQ(MapIconOf(node->m_pInfo->m_Status.m_hIcon), 246u);
    EXPECT_EQ(node->m_crLabel, kMapLabelRed);
    // There is no Pump after the wait: the window image must already hold the change when the lost
    // status is seen.
    const QImage& window = Map()->WindowImage();
    EXPECT_GT(Count(window, Label(node), IsRed), 5);
    EXPECT_EQ(Count(window, Label(node), IsBlue), 0);
    EXPECT_NE(window.copy(Icon(node)), connectedIcon);
    // The window image alone does not prove what the user sees, so the viewport is painted into a
    // picture and checked as well.
    const QImage screen = Map()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(Count(screen, Label(node), IsRed), 5);
}

TEST_F(MapProgramTest, DoubleClickOnAGroupOpensItWithItsPicture) {
    TreeBuilder t;
    t.Root()->m_strMapFile = Picture("root.bmp", QSize(500, 320), QColor(230, 230, 200));
    t.Root()->m_bAutoArrange = TRUE;
    CTreeNode* hall = t.Group("Hall", t.Root());
    hall->m_ptPos = POINT{200, 100};
    hall->m_strMapFile = Picture("hall.bmp", QSize(300, 200), QColor(200, 220, 240));
    // No agent is started in this test; the device is there to give the group one row in the list.
    t.Device(hall, "127.0.68.9", 9, 180000);
    const DWORD hallId = hall->m_dwId;
    Start(t);
    m_frame->OnCommand(ID_MAP_BACKGROUND);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    Pump(50);
    ASSERT_EQ(Map()->Picture().size(), QSize(500, 320));

    Map()->setFocus();
    // The point (205, 105) lies 5 pixels inside the icon whose corner is at (200, 100).
    QTest::mouseDClick(Map()->viewport(), Qt::LeftButton, {}, Map()->WindowPoint(QPoint(205, 105)));
    Pump(50);
    EXPECT_EQ(m_view->GetCurrentGroup(), Node(hallId));
    EXPECT_EQ(m_list->GetItemCount(), 1);
    // The size has changed from 500 x 320, so the group's own picture has replaced the root's.
    EXPECT_EQ(Map()->Picture().size(), QSize(300, 200));
    // The highlighted node belonged to the group just left, so the view must not keep pointing to
    // it.
    EXPECT_EQ(Map()->m_pHotNode, nullptr);
}

}  // namespace
