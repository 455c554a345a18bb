// The map view as the user meets it, offscreen: the current group over its BMP or JPEG picture with its
// devices at their stored places, pictures that fail to load, the automatic layout, dragging (and the
// place kept through the tree file), state changes drawn at once, the wheel, clicks and double clicks.
#include "app/map_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "app/lanterwick_doc.h"
#include "app/list_ctrl.h"
#include "app/node_drawing.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// The pictures are filled with this colour, which is neither red nor blue by the tests below, so
// it adds nothing to the label counts.
const QColor kGround(40, 120, 200);

bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
// Compares each channel within a tolerance, because JPEG does not give back the exact colour
// saved.
bool Near(QColor a, QColor b, int tol = 12) {
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

// The application must exist before the fixture's widgets are made.
struct WithApp {
    WithApp() { TestApp(); }
};

class MapViewTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_root = new CTreeNode;
        m_root->m_dwId = m_nodes.GetNextId();
        m_root->m_strName = "Root";
        m_root->UpdateIcon(FALSE);
        m_nodes.AddTail(m_root);
        // The list follows the map's selection, as the frame connects them.
        QObject::connect(&m_view, &CMapView::selectRequested, &m_list, [this](quint32 key) {
            // The old selection is cleared first, so a key without a row in the list leaves
            // nothing selected.
            for (int row : m_list.GetSelectedItems()) m_list.SetItemSelected(row, false);
            const int row = m_list.FindItemByData(key);
            if (row >= 0) m_list.SetItemSelected(row, true);
        });
        m_view.SetCurrentGroup(m_root->m_dwId, FALSE);
        // Larger than the 400 x 300 pictures, which leaves a white margin, and smaller than the
        // 2000 x 1500 one, which then has to scroll.
        m_view.resize(700, 500);
        m_view.OnInitialUpdate();
    }

    QString File(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // A picture of one colour with a darker frame, saved in the format its name says.
    QString Picture(const char* name, QSize size, const char* format) const {
        QImage img(size, QImage::Format_RGB32);
        // The whole picture has one colour, so a pixel that is not near kGround was drawn there by
        // the view.
        img.fill(kGround);
        const QString path = File(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    // Adds a child of the root in a given state without any polling; pos is the top-left corner of
    // its icon in map coordinates.
    CTreeNode* AddDevice(const char* ip, POINT pos, BOOL connected) {
        auto* n = new CTreeNode;
        n->m_dwId = m_nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_pInfo->m_BasicInfo.m_pParentNode = m_root;
        n->m_pInfo->m_Query.m_dwIP = text::InetAddr(ip);
        n->m_pInfo->m_Status.m_bConnected = connected;
        n->m_ptPos = pos;
        // The icon follows the connected flag, so this comes after the flag is set.
        n->UpdateIcon(TRUE);
        m_nodes.AddTail(n);
        // The node must be in both the flat list of the tree and the children of the root; the map
        // draws the children.
        m_root->AddChild(n);
        // Rows follow the order of the calls, so the first device is row 0. The row carries the
        // node id, by which the selection handler finds it.
        m_list.SetItemData(m_list.InsertItem(m_list.GetItemCount(), ip, 0), n->m_dwId);
        return n;
    }
    void Show(const QString& mapFile) {
        m_root->m_strMapFile = text::Utf8ToAnsi(mapFile.toStdString());
        // Without this flag the first draw would lay the group out and overwrite the places given
        // to AddDevice. The unarranged case has its own test and does not use Show.
        m_root->m_bAutoArrange = TRUE;
        m_view.LoadMapBitmap(TRUE);
        m_view.show();
        // A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }
    // Grabbing makes the viewport paint itself, so each call also triggers a draw, on which the
    // layout test relies.
    QImage Screen() { return m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect IconOnScreen(const CTreeNode* n) const {
        return QRect(m_view.WindowPoint(QPoint(n->m_ptPos.x, n->m_ptPos.y)), QSize(16, 16));
    }
    // The label area begins below the icon and 16 pixels to its left: a node at (60, 40) gives the
    // map rectangle from (44, 56), 48 wide and h high.
    QRect LabelOnScreen(const CTreeNode* n, int h = 48) const {
        return QRect(m_view.WindowPoint(QPoint(n->m_ptPos.x - 16, n->m_ptPos.y + 16)), QSize(48, h));
    }
    // The bounds of a QRect are inclusive, hence the <= in both loops. Points outside the image
    // are left out of the count.
    static int Count(const QImage& img, const QRect& r, const std::function<bool(QColor)>& pred) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.rect().contains(x, y) && pred(img.pixelColor(x, y))) ++n;
        return n;
    }
    // Runs the event loop until the condition holds or the time is up. Running out of time is not
    // reported, so callers check the condition afterwards.
    static void WaitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QTest::qWait(10);
    }
    // Moves in eight steps, as a real drag sends several moves. Multiplying before dividing makes
    // the last step land exactly on the end point.
    void Drag(const QPoint& from, const QPoint& to) {
        QWidget* vp = m_view.viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(vp, from + (to - from) * i / steps);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }

    QTemporaryDir m_dir;
    CLanterwickDoc m_doc;
    CCAllNodeList& m_nodes = CTreeGuard(m_doc.Tree()).Nodes();
    CTreeNode* m_root = nullptr;
    CListCtrl m_list;
    CMapView m_view{m_doc};
};

TEST_F(MapViewTest, BmpAndJpegPicturesShowTheDevicesAtTheirStoredPlaces) {
    const struct {
        const char* file;
        const char* format;
    } pictures[] = {{"plant.bmp", "BMP"}, {"plant.JPG", "JPEG"}};
    // One device of each state, so that a single picture shows both label colours.
    CTreeNode* up = AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    CTreeNode* lost = AddDevice("10.0.0.2", POINT{250, 150}, FALSE);
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        Show(Picture(p.file, QSize(400, 300), p.format));
        ASSERT_EQ(m_view.Picture().size(), QSize(400, 300));
        // Centred in the 700 x 500 window.
        EXPECT_EQ(m_view.m_nOriginX, (m_view.viewport()->width() - 400) / 2);
        // In a viewport of 700 x 500 a 400 x 300 picture starts at (150, 100). The viewport is
        // asked for its size because a frame may take some of the widget's.
        EXPECT_EQ(m_view.m_nOriginY, (m_view.viewport()->height() - 300) / 2);
        const QImage screen = Screen();
        // Checks 5 pixels inside two opposite corners, which shows that the picture is drawn at
        // full size and at the right place.
        EXPECT_TRUE(Near(screen.pixelColor(m_view.WindowPoint(QPoint(5, 5))), kGround));
        EXPECT_TRUE(Near(screen.pixelColor(m_view.WindowPoint(QPoint(395, 295))), kGround));
        // Just outside the corner the colour must be exactly white, since no JPEG rounding applies
        // to the margin.
        EXPECT_EQ(screen.pixelColor(m_view.WindowPoint(QPoint(-5, -5))), QColor(Qt::white));
        for (const CTreeNode* n : {up, lost}) {
            // An icon covers 16 x 16 = 256 pixels, of which more than 40 must differ from the
            // ground; transparent parts let it show through.
            EXPECT_GT(Count(screen, IconOnScreen(n), [](QColor c) { return !Near(c, kGround); }), 40);
        }
        EXPECT_GT(Count(screen, LabelOnScreen(up), IsBlue), 5);
        EXPECT_GT(Count(screen, LabelOnScreen(lost), IsRed), 5);
        // Nothing of a node shows where none is.
        EXPECT_EQ(Count(screen, QRect(m_view.WindowPoint(QPoint(150, 40)), QSize(60, 60)),
                        [](QColor c) { return !Near(c, kGround); }),
                  0);
    }
}

TEST_F(MapViewTest, MissingOrBrokenPicturesLeaveTheWhiteArea) {
    AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    QFile broken(File("broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The right signature with nonsense behind it gets past a check of the first two bytes alone.
    broken.write("BM this is not a bitmap at all");
    broken.close();
    QFile brokenJpeg(File("broken.jpg"));
    ASSERT_TRUE(brokenJpeg.open(QIODevice::WriteOnly));
    brokenJpeg.write("\xFF\xD8\xFF garbage");
    brokenJpeg.close();
    // A JPEG named .bmp is taken for a bitmap, as its name says, and does not load.
    const QString jpegAsBmp = Picture("photo.jpg", QSize(100, 100), "JPEG");
    ASSERT_TRUE(QFile::copy(jpegAsBmp, File("photo.bmp")));

    // The name decides how a failure is told: the .jpg names bring up a message, while the others,
    // and an empty name, fail silently.
    const struct {
        QString file;
        bool message;
    } cases[] = {{QString(), false},         {File("none.bmp"), false},  {File("broken.bmp"), false},
                 {File("photo.bmp"), false}, {File("plain.gif"), false}, {File("broken.jpg"), true},
                 {File("none.jpg"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        bool shown = false;
        // The answer has to be prepared before the load, as the box waits for a button once it is
        // open.
        if (c.message)
            AnswerNextMessageBox(QMessageBox::Ok, [&shown](QMessageBox* box) {
                shown = true;
                EXPECT_EQ(box->text(), CAppResources::LoadString(IDS_JPG_TOO_LARGE));
                EXPECT_EQ(box->windowTitle(), CAppResources::LoadString(IDS_WARNING));
            });
        Show(c.file);
        // Where no message is expected, shown stays false and the wait runs its full 100 ms.
        WaitFor([&shown] { return shown; }, c.message ? 5000 : 100);
        EXPECT_EQ(shown, c.message);
        // A failed load still counts as loaded: a white 800 x 600 area takes the place of the
        // picture.
        ASSERT_TRUE(m_view.m_bMapLoaded);
        ASSERT_EQ(m_view.Picture().size(), QSize(800, 600));
        EXPECT_EQ(m_view.Picture().pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(m_view.Picture().pixelColor(799, 599), QColor(Qt::white));
        EXPECT_EQ(Screen().pixelColor(m_view.WindowPoint(QPoint(400, 300))), QColor(Qt::white));
    }
}

TEST_F(MapViewTest, AJpegBeyondTheDecoderBufferIsRefused) {
    // 2000 x 1800 x 3 bytes is above the 10 MiB the decoder holds.
    bool shown = false;
    AnswerNextMessageBox(QMessageBox::Ok, [&shown](QMessageBox* box) {
        shown = true;
        EXPECT_EQ(box->text(), CAppResources::LoadString(IDS_JPG_TOO_LARGE));
    });
    // The file itself is a valid JPEG and only its size is the matter: 2000 x 1800 x 3 =
    // 10,800,000 bytes against 10,485,760.
    m_root->m_strMapFile = text::Utf8ToAnsi(Picture("huge.jpg", QSize(2000, 1800), "JPEG").toStdString());
    m_view.LoadMapBitmap(TRUE);
    EXPECT_EQ(m_view.Picture().size(), QSize(800, 600));
    // The box comes from the event loop, after the load has returned.
    EXPECT_FALSE(shown);
    WaitFor([&shown] { return shown; }, 5000);
    EXPECT_TRUE(shown);
}

TEST_F(MapViewTest, UnarrangedGroupIsLaidOutInSevenColumnsOnce) {
    std::vector<CTreeNode*> nodes;
    // All ten start at the same place, so different places afterwards can only come from the
    // layout.
    for (int i = 0; i < 10; ++i) nodes.push_back(AddDevice("10.0.1.1", POINT{16, 16}, TRUE));
    m_root->m_strMapFile.clear();
    m_root->m_bAutoArrange = FALSE;
    m_view.LoadMapBitmap(TRUE);
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    // The layout is checked after this forced paint, which draws the whole map.
    Screen();
    EXPECT_TRUE(m_root->GetAutoArrange());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Columns are 96 apart starting at 32, and rows 86 apart. Node 6 ends the first row at
        // (608, 0), and node 8 is second in the next row at (128, 86).
        EXPECT_EQ(nodes[i]->m_ptPos.x, 32 + (i % 7) * 96);
        EXPECT_EQ(nodes[i]->m_ptPos.y, (i / 7) * 86);
    }
    // A child that comes later keeps its own place.
    CTreeNode* late = AddDevice("10.0.1.2", POINT{16, 16}, TRUE);
    // The group now counts as arranged, so a further full draw must not lay it out again.
    m_view.InvalidateMap();
    Screen();
    EXPECT_EQ(late->m_ptPos.x, 16);
    EXPECT_EQ(late->m_ptPos.y, 16);
}

TEST_F(MapViewTest, DraggedIconMovesAndItsPlaceSurvivesTheTreeFile) {
    CTreeNode* moved = AddDevice("10.0.0.7", POINT{60, 40}, TRUE);
    CTreeNode* other = AddDevice("10.0.0.8", POINT{300, 200}, TRUE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    // The icon is taken 6 pixels right and 5 down from its corner. That offset must be kept, so a
    // drag by (100, 70) moves the corner from (60, 40) to (160, 110) and not to the cursor.
    const QPoint grab = m_view.WindowPoint(QPoint(66, 45));
    Drag(grab, grab + QPoint(100, 70));
    EXPECT_EQ(moved->m_ptPos.x, 160);
    EXPECT_EQ(moved->m_ptPos.y, 110);
    EXPECT_EQ(other->m_ptPos.x, 300);
    EXPECT_FALSE(m_view.m_bDragging);
    // The list row follows the clicked node.
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{0});

    const QImage screen = Screen();
    EXPECT_GT(Count(screen, IconOnScreen(moved), [](QColor c) { return !Near(c, kGround); }), 40);
    // The old area, from (44, 40) to (92, 80), covers the icon and the upper part of the label. It
    // does not touch the new place, so only ground may be left in it.
    EXPECT_EQ(Count(screen, QRect(m_view.WindowPoint(QPoint(44, 40)), QSize(48, 40)),
                    [](QColor c) { return !Near(c, kGround); }),
              0);

    _UPSConfigHeader header;
    header.SetDefaults();
    const CString path = text::Utf8ToAnsi(File("SnmpUPSTree.dat").toStdString());
    ASSERT_TRUE(SaveTreeFile(path, header, &m_nodes, nullptr));
    // Loading into a second list makes sure that the values checked below come from the file and
    // not from the nodes still in memory.
    CCAllNodeList loaded;
    _UPSConfigHeader loadedHeader;
    CTreeNode* root = LoadTreeFile(path, &loadedHeader, &loaded, TRUE);
    ASSERT_NE(root, nullptr);
    CTreeNode* found = nullptr;
    // Found by id, since the loaded nodes are new objects.
    root->FindNode(moved->m_dwId, &found);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_ptPos.x, 160);
    EXPECT_EQ(found->m_ptPos.y, 110);
    // If the flag were lost in the file, the first draw after loading would lay the group out
    // again and discard the dragged place.
    EXPECT_TRUE(root->GetAutoArrange());
}

TEST_F(MapViewTest, DraggingPastTheRightEdgeLeavesWhite) {
    CTreeNode* n = AddDevice("192.168.100.200", POINT{380, 100}, FALSE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    // The label reaches past the picture's right edge into the white window.
    const QRect outside(m_view.WindowPoint(QPoint(400, 116)), QSize(12, n->m_nLabelHeight));
    // Makes sure there is red in the strip before the drag; otherwise finding none afterwards
    // would prove nothing.
    ASSERT_GT(Count(Screen(), outside, IsRed), 0);
    const QPoint grab = m_view.WindowPoint(QPoint(384, 104));
    Drag(grab, grab - QPoint(200, 0));
    EXPECT_EQ(n->m_ptPos.x, 180);
    const QImage screen = Screen();
    // The picture cannot restore this strip, so the view has to fill it with white itself.
    EXPECT_EQ(Count(screen, outside, [](QColor c) { return c != Qt::white; }), 0);
    // The part of the old place inside the picture, from x = 364 to 400, must show the ground
    // again.
    EXPECT_EQ(Count(screen, QRect(m_view.WindowPoint(QPoint(364, 100)), QSize(36, 40)),
                    [](QColor c) { return !Near(c, kGround); }),
              0);
}

TEST_F(MapViewTest, DeviceThatStopsAnsweringTurnsRedAtOnce) {
    CTreeNode* dev = AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    // Same address but lost from the start, so its icon is what the first device must look like
    // after the change.
    CTreeNode* reference = AddDevice("10.0.0.1", POINT{200, 40}, FALSE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    QImage screen = Screen();
    ASSERT_GT(Count(screen, LabelOnScreen(dev), IsBlue), 5);
    ASSERT_NE(screen.copy(IconOnScreen(dev)), screen.copy(IconOnScreen(reference)));

    // Changes the status only; nothing is drawn until RedrawDevice is called with the record.
    dev->m_pInfo->m_Status.SetConnected(FALSE);
    m_view.RedrawDevice(dev->m_pInfo);
    EXPECT_EQ(MapIconOf(dev->m_pInfo->m_Status.m_hIcon), 246u);
    // The window image holds the change before any paint; the screen shows it at the next one.
    EXPECT_GT(Count(m_view.WindowImage(), LabelOnScreen(dev), IsRed), 5);
    screen = Screen();
    EXPECT_EQ(screen.copy(IconOnScreen(dev)), screen.copy(IconOnScreen(reference)));
    EXPECT_GT(Count(screen, LabelOnScreen(dev), IsRed), 5);
    EXPECT_EQ(Count(screen, LabelOnScreen(dev), IsBlue), 0);

    // A record that is no child of the current group changes nothing.
    CTreeNode stranger;
    stranger.m_dwId = 999;
    stranger.m_pInfo->m_BasicInfo.m_dwNodeId = 999;
    // QImage copies on write, so this keeps the present pixels even if the view draws into its own
    // image afterwards.
    const QImage before = m_view.WindowImage();
    m_view.RedrawDevice(stranger.m_pInfo);
    EXPECT_EQ(before, m_view.WindowImage());
}

TEST_F(MapViewTest, OwnRepaintsCopyTheirRectanglesAndOtherPaintsDrawEverything) {
    CTreeNode* a = AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    CTreeNode* b = AddDevice("10.0.0.2", POINT{200, 40}, TRUE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    // Handles the paints left over from showing the window, so that the next paint is the one
    // RedrawDevice asks for.
    QApplication::processEvents();
    // b changes without being redrawn; a is redrawn. The paint that follows copies a's rectangles only.
    b->m_pInfo->m_Status.SetConnected(FALSE);
    b->UpdateIcon(TRUE);
    a->m_pInfo->m_Status.SetConnected(FALSE);
    m_view.RedrawDevice(a->m_pInfo);
    QApplication::processEvents();
    EXPECT_GT(Count(m_view.WindowImage(), LabelOnScreen(a), IsRed), 5);
    // The image still shows b in its old colour, which proves that the paint did not draw all
    // nodes.
    EXPECT_GT(Count(m_view.WindowImage(), LabelOnScreen(b), IsBlue), 5);
    // A repaint asked for from outside (the label mode changed, say) draws every node as it is now.
    m_view.viewport()->update();
    QApplication::processEvents();
    EXPECT_GT(Count(m_view.WindowImage(), LabelOnScreen(b), IsRed), 5);
    EXPECT_EQ(Count(m_view.WindowImage(), LabelOnScreen(b), IsBlue), 0);
}

TEST_F(MapViewTest, FullDrawWaitsForADeviceBeingAddedToTheGroup) {
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    // The polling thread adds a discovered device to the current group under the message lock; a draw
    // of the whole map asked for meanwhile walks the children as that addition leaves them.
    CTreeNode* added = nullptr;
    // Set once the other thread holds the lock, so the draw below cannot get ahead of it.
    std::promise<void> held;
    std::thread adder([&] {
        std::lock_guard<CCriticalSection> lock(m_doc.Tree().Lock());
        held.set_value();
        // Holds the lock long enough for the repaint to arrive while the node is still missing
        // from the group.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        auto* n = new CTreeNode;
        n->m_dwId = m_nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_pInfo->m_BasicInfo.m_pParentNode = m_root;
        n->m_pInfo->m_Status.m_bConnected = TRUE;
        n->m_ptPos = POINT{120, 80};
        n->UpdateIcon(TRUE);
        m_nodes.AddTail(n);
        m_root->AddChild(n);
        added = n;
    });
    held.get_future().wait();
    m_view.InvalidateMap();
    // Unlike update(), repaint() paints before it returns, so the wait for the lock happens inside
    // this call.
    m_view.viewport()->repaint();
    // The join comes before added is read, since the other thread writes that variable without
    // protection towards this one.
    adder.join();
    ASSERT_NE(added, nullptr);
    // The icon is in the image of that one draw, so the draw walked the children after the
    // addition.
    EXPECT_GT(Count(m_view.WindowImage(), IconOnScreen(added), [](QColor c) { return !Near(c, kGround); }),
              40);
}

TEST_F(MapViewTest, WheelWithCtrlOrShiftDoesNotScroll) {
    AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    Show(Picture("big.bmp", QSize(2000, 1500), "BMP"));
    // A picture larger than the window starts at its top-left corner.
    EXPECT_EQ(m_view.m_nOriginX, 0);
    EXPECT_EQ(m_view.m_nOriginY, 0);
    QScrollBar* v = m_view.verticalScrollBar();
    QScrollBar* h = m_view.horizontalScrollBar();
    // Without room to scroll, the zero values checked below would hold for the wrong reason.
    ASSERT_GT(v->maximum(), 0);
    const QPointF pos(100, 100);
    const auto wheel = [&](Qt::KeyboardModifiers mods) {
        // An angle of -120 is one notch towards the user, which scrolls down.
        QWheelEvent e(pos, m_view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        // The event is delivered before the call returns, so the scroll bars can be read right
        // after it.
        QApplication::sendEvent(m_view.viewport(), &e);
    };
    wheel(Qt::ControlModifier);
    wheel(Qt::ShiftModifier);
    wheel(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
    wheel(Qt::NoModifier);
    EXPECT_GT(v->value(), 0);
    // Scrolled, the window shows the picture from the scroll position on.
    const QImage screen = Screen();
    // Unscrolled sideways, the window's corner shows the map point as far down as the vertical bar
    // stands.
    EXPECT_EQ(m_view.MapPoint(QPoint(0, 0)), QPoint(0, v->value()));
    EXPECT_TRUE(Near(screen.pixelColor(10, 10), kGround));
}

TEST_F(MapViewTest, ClickHighlightsAndSelectsAndEmptySpaceClearsBoth) {
    CTreeNode* a = AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    CTreeNode* b = AddDevice("10.0.0.2", POINT{200, 40}, TRUE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    QWidget* vp = m_view.viewport();
    // Over an icon the cursor is the map's own; elsewhere the usual one.
    QTest::mouseMove(vp, m_view.WindowPoint(QPoint(150, 200)));
    QTest::mouseMove(vp, m_view.WindowPoint(QPoint(65, 45)));
    // Cursors made from a picture all have the same shape value, so their pixels are compared.
    EXPECT_EQ(vp->cursor().pixmap().toImage(), CAppResources::LoadCursor(IDC_MAP_NODE).pixmap().toImage());
    QTest::mouseMove(vp, m_view.WindowPoint(QPoint(150, 200)));
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(vp, Qt::LeftButton, {}, m_view.WindowPoint(QPoint(65, 45)));
    EXPECT_EQ(m_view.m_pHotNode, a);
    EXPECT_TRUE(a->m_bHighlight);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{0});
    QTest::mouseClick(vp, Qt::LeftButton, {}, m_view.WindowPoint(QPoint(205, 45)));
    EXPECT_EQ(m_view.m_pHotNode, b);
    // Only one node is highlighted at a time; clicking the second must take the mark off the
    // first.
    EXPECT_FALSE(a->m_bHighlight);
    EXPECT_TRUE(b->m_bHighlight);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{1});
    QTest::mouseClick(vp, Qt::LeftButton, {}, m_view.WindowPoint(QPoint(150, 200)));
    EXPECT_EQ(m_view.m_pHotNode, nullptr);
    EXPECT_FALSE(b->m_bHighlight);
    // Empty space has no row in the list, so the selection handler only clears.
    EXPECT_TRUE(m_list.GetSelectedItems().empty());

    // Erasing a node forgets it everywhere the view kept it.
    QTest::mouseClick(vp, Qt::LeftButton, {}, m_view.WindowPoint(QPoint(65, 45)));
    ASSERT_EQ(m_view.m_pHotNode, a);
    // The view keeps plain pointers to nodes, so a node must be erased here before it leaves the
    // group.
    m_view.EraseNode(a);
    EXPECT_EQ(m_view.m_pHotNode, nullptr);
    EXPECT_EQ(m_view.m_pDragNode, nullptr);
    const auto notGround = [](QColor c) { return !Near(c, kGround); };
    // The picture must be restored under both the icon and the label while the node is still a
    // child of the group.
    EXPECT_EQ(Count(m_view.WindowImage(), IconOnScreen(a), notGround), 0);
    EXPECT_EQ(Count(m_view.WindowImage(), LabelOnScreen(a), notGround), 0);
    // As "Delete" goes on: the node leaves the group, and the next full paint has no trace of it either.
    CTreeNode* removed = nullptr;
    size_t pos = 0;
    // Hands the node back through the second argument, so the caller still has it after the group
    // has let it go.
    m_root->RemoveChild(a->m_dwId, &removed, &pos);
    ASSERT_EQ(removed, a);
    EXPECT_EQ(Count(Screen(), IconOnScreen(a), notGround), 0);
}

TEST_F(MapViewTest, DoubleClickOnADeviceThatDoesNotAnswerWarns) {
    AddDevice("10.0.0.1", POINT{60, 40}, FALSE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    bool shown = false;
    AnswerNextMessageBox(QMessageBox::Ok, [&shown](QMessageBox* box) {
        shown = true;
        EXPECT_EQ(box->text(), CAppResources::LoadString(IDS_UPS_OFFLINE));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
    });
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, {}, m_view.WindowPoint(QPoint(65, 45)));
    // No waiting is needed: the box opens and is answered while the double click is being handled.
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{0});
}

// Texts of the next pop-up menu once it is open; the menu is closed without a choice.
std::shared_ptr<QStringList> ReadNextPopup() {
    auto texts = std::make_shared<QStringList>();
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, texts, waited] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Looks every 20 ms and counts only while no menu is open. After 250 rounds, or 5000 ms,
        // it gives up and the list stays empty.
        if (!menu && (*waited += 20) < 5000) return;
        timer->stop();
        // The timer is still sending its signal here, so it is deleted later from the event loop.
        timer->deleteLater();
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) *texts << a->text() + (a->isEnabled() ? "" : " (disabled)");
        // Closing the menu lets the click that opened it return to the test.
        menu->close();
    });
    timer->start(20);
    return texts;
}

TEST_F(MapViewTest, RightClickChoosesTheMenuByWhatLiesUnderTheCursor) {
    CTreeNode* dev = AddDevice("10.0.0.1", POINT{60, 40}, TRUE);
    Show(Picture("plant.bmp", QSize(400, 300), "BMP"));
    QWidget* vp = m_view.viewport();

    // Each click needs a reader of its own, as the timer stops after one menu.
    auto deviceMenu = ReadNextPopup();
    QTest::mouseClick(vp, Qt::RightButton, {}, m_view.WindowPoint(QPoint(65, 45)));
    EXPECT_EQ(m_view.m_pContextNode, dev);
    EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{0});
    // Disabled entries get a suffix in the list, so finding the bare text also shows that the
    // entry is enabled.
    EXPECT_TRUE(deviceMenu->contains(QStringLiteral("Settin&gs...")));
    EXPECT_TRUE(deviceMenu->contains(QStringLiteral("A&uthentication...")));

    auto emptyMenu = ReadNextPopup();
    QTest::mouseClick(vp, Qt::RightButton, {}, m_view.WindowPoint(QPoint(300, 200)));
    // The node of the earlier right click must be dropped, or the commands of this menu would
    // still apply to it.
    EXPECT_EQ(m_view.m_pContextNode, nullptr);
    EXPECT_TRUE(emptyMenu->contains(QStringLiteral("&Change Map...")));
    EXPECT_FALSE(emptyMenu->contains(QStringLiteral("Settin&gs...")));

    // "Change Map..." over empty space is for the current group: the row selected before is dropped.
    m_list.SetItemSelected(0, true);
    m_view.OnCommand(ID_CHANGE_MAP);
    EXPECT_TRUE(m_list.GetSelectedItems().empty());
}

TEST_F(MapViewTest, RootPictureIsLookedUpInTheCurrentDirectory) {
    const QString old = QDir::currentPath();
    // The name below has no folder, so it is found only while this directory is the current one.
    QDir::setCurrent(m_dir.path());
    Picture("RootMainGUI.bmp", QSize(320, 240), "BMP");
    m_root->m_strMapFile = "RootMainGUI.bmp";
    m_view.LoadMapBitmap(FALSE);
    // Restored before the checks, so the tests that follow run in the usual directory whatever the
    // result.
    QDir::setCurrent(old);
    EXPECT_EQ(m_view.Picture().size(), QSize(320, 240));
    // The full path replaces the bare name, so the picture can still be found after the current
    // directory has changed.
    EXPECT_EQ(m_root->m_strMapFile, text::Utf8ToAnsi(m_dir.filePath("RootMainGUI.bmp").toStdString()));
}

}  // namespace
