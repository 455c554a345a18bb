// Offscreen picture of the About box while its animation plays: pembrosk_about_screenshot OUT.png [LOCALE]
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <atomic>
#include <cstdio>

#include "app/about_dlg.h"
#include "app/picture_ex.h"
#include "res/app_resources.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [LOCALE]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CAppResources::SetLanguage(CAppResources::LanguageOf(QLocale(argc > 2 ? argv[2] : "en_US")));
    CAboutDlg dlg;
    // The packet half-way along the line: the sixth frame.
    std::atomic<int> frame{-1};
    dlg.Picture()->StopAnimation();
    dlg.Picture()->SetFrameHook([&frame](int n) { frame = n; });
    dlg.Picture()->StartDisplay();
    dlg.show();
    const QString out = QString::fromLocal8Bit(argv[1]);
    int result = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (frame.load() != 5) return;
        poll.stop();
        // Let the frame's repaint request arrive first.
        QTimer::singleShot(50, [&] {
            result = dlg.grab().save(out) ? 0 : 1;
            dlg.Picture()->StopAnimation();
            app.quit();
        });
    });
    poll.start(10);
    QTimer::singleShot(15000, &app, &QApplication::quit);
    app.exec();
    if (result == 0) std::printf("%s\n", qPrintable(out));
    return result;
}
