// Takes a picture of the main window, as the program shows it at start, into a PNG file:
//   pembrosk_screenshot OUT.png [en|zh_TW|zh_CN] [WIDTHxHEIGHT]
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include "app/app_resources.h"
#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_app.h"
#include "app/main_frame.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUT.png [en|zh_TW|zh_CN] [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QLocale locale(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en_US"));
    CAppResources::SetLanguage(CAppResources::LanguageOf(locale));
    int w = 1024, h = 640;
    if (argc > 3) sscanf(argv[3], "%dx%d", &w, &h);
    // The tree file is read from and written to the current directory: use a scratch one.
    const QString dir =
        QDir::temp().filePath(QStringLiteral("pembrosk-shot-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    // A private instance name space, so a running copy of the program does not stop the picture.
    qputenv("TMPDIR", dir.toLocal8Bit());
    CDirTreeCtrl::SetTreeDirectory(dir.toStdString());
    if (!theApp.InitInstance({})) return 1;
    CMainFrame* frame = theApp.GetMainWnd();
    frame->showNormal();
    frame->resize(w, h);
    int rc = 0;
    QTimer::singleShot(300, &app, [&] {
        rc = frame->grab().save(out) ? 0 : 1;
        theApp.ExitInstance();
        app.quit();
    });
    app.exec();
    QDir(dir).removeRecursively();
    return rc;
}
