// Takes a picture of the main window, as the program shows it at start with a small sample tree, into a
// PNG file:   pembrosk_screenshot OUT.png [en_US|zh_TW|zh_CN] [WIDTHxHEIGHT] [list|map]
// "map" shows the map of the root group over a sample floor plan instead of the list.
// The sample devices have loopback addresses, so polling them sends nothing off this machine.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_app.h"
#include "app/lanterwick_view.h"
#include "app/main_frame.h"
#include "core/device_tree.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "res/resource.h"

namespace {

struct SampleDevice {
    const char* ip;
    const char* sysName;
    const char* contact;
    const char* location;
};

// A plain floor plan: rooms drawn as a grid of walls on a light ground.
void WriteSamplePicture(const QString& path) {
    QImage img(640, 400, QImage::Format_RGB32);
    img.fill(QColor(238, 240, 230));
    QPainter p(&img);
    p.setPen(QPen(QColor(120, 128, 140), 3));
    p.drawRect(1, 1, 637, 397);
    for (int x = 160; x < 640; x += 160) p.drawLine(x, 0, x, 400);
    p.drawLine(0, 200, 640, 200);
    p.end();
    img.save(path, "BMP");
}

void WriteSampleTree(const CString& path) {
    CDeviceTree maker;
    CTreeNode* root = CTreeGuard(maker).AddGroupNode("Root", nullptr);
    // The root's picture is looked up in the current directory.
    root->m_strMapFile = "RootMainGUI.bmp";
    CTreeNode* hq = CTreeGuard(maker).AddGroupNode("Headquarters", root);
    CTreeGuard(maker).AddGroupNode("Data center", hq);
    CTreeGuard(maker).AddGroupNode("Branch office", root);
    CTreeGuard(maker).AddGroupNode("Warehouse", root);
    const SampleDevice devices[] = {{"127.0.0.11", "ups-lobby", "Facilities", "Lobby"},
                                    {"127.0.0.12", "ups-rack-a", "IT", "Server room"},
                                    {"127.0.0.13", "ups-rack-b", "IT", "Server room"}};
    for (const SampleDevice& d : devices) {
        CTreeNode* n = CTreeGuard(maker).AddGroupNode("", root);
        n->UpdateIcon(TRUE);
        n->m_pInfo->m_Query.m_dwIP = text::InetAddr(d.ip);
        n->m_pInfo->m_Query.m_strAddress = d.ip;
        n->m_pInfo->m_BasicInfo.m_strSysName = d.sysName;
        n->m_pInfo->m_BasicInfo.m_strSysContact = d.contact;
        n->m_pInfo->m_BasicInfo.m_strSysLocation = d.location;
    }
    _UPSConfigHeader header;
    header.m_dwTrapPort = 0;  // any free port: the picture needs no traps
    CTreeGuard(maker).Header() = header;
    maker.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUT.png [en_US|zh_TW|zh_CN] [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    CLanterwickApp::SelectLanguage(
        QLocale(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en_US")));
    int w = 1024, h = 640;
    if (argc > 3) sscanf(argv[3], "%dx%d", &w, &h);
    const bool map = argc > 4 && QByteArray(argv[4]) == "map";
    // A scratch directory for the tree file and the instance lock, so a running copy of the program
    // is neither disturbed nor in the way.
    const QString dir =
        QDir::temp().filePath(QStringLiteral("pembrosk-shot-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    qputenv("TMPDIR", dir.toLocal8Bit());
    CDirTreeCtrl::SetTreeDirectory(dir.toStdString());
    WriteSampleTree(CDirTreeCtrl::TreeFilePath(kTreeFileName));
    WriteSamplePicture(QDir(dir).filePath(QStringLiteral("RootMainGUI.bmp")));
    if (!theApp.InitInstance({})) return 1;
    CMainFrame* frame = theApp.GetMainWnd();
    frame->showNormal();
    frame->resize(w, h);
    // As if the program had started on a screen of that size: the columns fill the list.
    frame->ListView()->FitColumnWidths();
    if (map) frame->OnCommand(ID_MAP_BACKGROUND);
    int rc = 0;
    QTimer::singleShot(1500, &app, [&] {
        rc = frame->grab().save(out) ? 0 : 1;
        theApp.ExitInstance();
        app.quit();
    });
    app.exec();
    QDir(dir).removeRecursively();
    return rc;
}
