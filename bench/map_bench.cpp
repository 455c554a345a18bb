// Figures of the map view with 2,000 devices: a full redraw (picture and every node in the window), the
// redraw of one device whose state changed, and one step of a drag.
//   map_bench [--shot OUT.png]   with --shot, also a picture of a small map for the documentation
#include <arpa/inet.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/lanterwick_doc.h"
#include "app/map_view.h"
#include "core/all_node_list.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"

namespace {

struct Map {
    CLanterwickDoc doc;
    CCAllNodeList& nodes = CTreeGuard(doc.Tree()).Nodes();
    CTreeNode* group = nullptr;
    CMapView view{doc};

    Map(QSize window) {
        group = new CTreeNode;
        group->m_dwId = nodes.GetNextId();
        group->m_strName = "Plant";
        group->UpdateIcon(FALSE);
        nodes.AddTail(group);
        view.SetCurrentGroup(group->m_dwId, FALSE);
        view.resize(window);
        view.OnInitialUpdate();
    }
    CTreeNode* AddDevice(DWORD ip, POINT pos, BOOL connected, WORD mode = 0) {
        auto* n = new CTreeNode;
        n->m_dwId = nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_pInfo->m_Query.m_dwIP = ip;
        n->m_pInfo->m_Query.m_wDisplayMode = mode;
        n->m_pInfo->m_Status.m_bConnected = connected;
        n->m_ptPos = pos;
        n->UpdateIcon(TRUE);
        nodes.AddTail(n);
        group->AddChild(n);
        return n;
    }
    CTreeNode* AddGroup(const char* name, POINT pos, int lost) {
        auto* n = new CTreeNode;
        n->m_dwId = nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_strName = name;
        n->m_nLostCount = lost;
        n->m_ptPos = pos;
        n->UpdateIcon(FALSE);
        nodes.AddTail(n);
        group->AddChild(n);
        return n;
    }
    void Show(const QString& picture) {
        group->m_strMapFile = text::Utf8ToAnsi(picture.toStdString());
        view.LoadMapBitmap(TRUE);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        QApplication::processEvents();
    }
};

// A picture with a floor plan's look: a light ground, a grid of rooms and a darker corridor.
QString MakePicture(const QString& dir, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(236, 240, 226));
    QPainter p(&img);
    p.setPen(QPen(QColor(120, 130, 150), 2));
    for (int x = 0; x < size.width(); x += 160) p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 120) p.drawLine(0, y, size.width(), y);
    p.fillRect(QRect(0, size.height() / 2 - 20, size.width(), 40), QColor(200, 205, 190));
    p.end();
    const QString path = QDir(dir).filePath(QStringLiteral("plan.bmp"));
    img.save(path, "BMP");
    return path;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Full redraws: the whole window drawn again at once.
double FullRedrawMs(CMapView& view, int reps) {
    std::vector<double> ms;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        view.InvalidateMap();
        view.viewport()->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

int Shot(const char* out) {
    QTemporaryDir dir;
    Map map(QSize(640, 420));
    const char* texts[] = {"10.0.0.11", "10.0.0.12",       "10.0.0.13",
                           "10.0.0.14", "192.168.100.201", "10.0.0.16"};
    const bool up[] = {true, true, false, true, true, false};
    for (int i = 0; i < 6; ++i)
        map.AddDevice(text::InetAddr(texts[i]), POINT{60 + (i % 3) * 150, 50 + (i / 3) * 150}, up[i]);
    CTreeNode* named = map.AddDevice(text::InetAddr("10.0.0.17"), POINT{510, 90}, TRUE, 1);
    named->m_pInfo->m_BasicInfo.m_strSysName = "UPS-West";
    named->m_pInfo->m_BasicInfo.m_strSysLocation = "Hall 2";
    named->UpdateIcon(TRUE);
    map.AddGroup("Second floor", POINT{510, 230}, 0);
    // A Simplified Chinese group name in CP936, broken into lines between its characters.
    text::SetAnsiCodePage("CP936");
    map.AddGroup(text::Utf8ToAnsi(
                     "\xE4\xB8\x80\xE5\x8F\xB7\xE6\x9C\xBA\xE6\x88\xBF\xE9\x85\x8D\xE7\x94\xB5\xE5\xAE\xA4")
                     .c_str(),
                 POINT{210, 330}, 0);
    map.AddGroup("Server room", POINT{380, 330}, 2);
    map.group->m_bAutoArrange = TRUE;
    map.Show(MakePicture(dir.path(), QSize(600, 400)));
    return map.view.grab().save(QString::fromLocal8Bit(out)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--shot") == 0) return Shot(argv[2]);

    QTemporaryDir dir;
    const QString picture = MakePicture(dir.path(), QSize(1920, 1080));
    std::printf("map of 2,000 devices, window 1280 x 800, median of 20 runs\n");

    // Laid out on the grid (19 columns for a 1920-pixel picture): the window shows a part of them.
    {
        Map map(QSize(1280, 800));
        for (int i = 0; i < 2000; ++i)
            map.AddDevice(htonl(0x0A000000u + DWORD(i)), POINT{16, 16}, i % 10 != 0);
        map.group->m_bAutoArrange = FALSE;
        map.Show(picture);
        std::printf("  arranged grid, 1920 x 1080 picture: full redraw %.2f ms\n",
                    FullRedrawMs(map.view, 20));
    }

    // All 2,000 in the window at once, over the picture's visible part.
    Map map(QSize(1280, 800));
    std::vector<CTreeNode*> devices;
    for (int i = 0; i < 2000; ++i)
        devices.push_back(map.AddDevice(htonl(0x0A000000u + DWORD(i)),
                                        POINT{16 + (i * 37) % 1200, (i * 53) % 720}, i % 10 != 0));
    map.group->m_bAutoArrange = TRUE;
    map.Show(picture);
    std::printf("  all 2,000 visible: full redraw %.2f ms\n", FullRedrawMs(map.view, 20));

    // One device changes state: its node alone is drawn and its rectangles repainted.
    {
        std::vector<double> us;
        for (int rep = 0; rep < 20; ++rep) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 200; ++i) {
                CTreeNode* n = devices[(rep * 200 + i) % devices.size()];
                n->m_pInfo->m_Status.m_bConnected = !n->m_pInfo->m_Status.m_bConnected;
                map.view.RedrawDevice(n->m_pInfo);
            }
            QApplication::processEvents();
            us.push_back(t.nsecsElapsed() / 1e3 / 200);
        }
        std::printf("  single-device redraw (RedrawDevice and its repaint): %.1f us\n", Median(us));
    }

    // Drag steps of one node through the crowd.
    {
        CTreeNode* n = devices[500];
        const QPoint start = map.view.WindowPoint(QPoint(n->m_ptPos.x + 4, n->m_ptPos.y + 4));
        QTest::mousePress(map.view.viewport(), Qt::LeftButton, {}, start);
        QElapsedTimer t;
        t.start();
        const int steps = 400;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(map.view.viewport(), start + QPoint(i % 200, (i * 3) % 150));
            QApplication::processEvents();
        }
        const double us = t.nsecsElapsed() / 1e3 / steps;
        QTest::mouseRelease(map.view.viewport(), Qt::LeftButton, {}, start + QPoint(10, 10));
        std::printf("  drag step (move, overlapped nodes redrawn, repaint): %.1f us\n", us);
    }
    return 0;
}
