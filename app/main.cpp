// Program entry point.
#include <QApplication>
#include <csignal>

#include "app/lanterwick_app.h"
#include "core/snmp_library.h"

int main(int argc, char** argv) {
    // A write past the user's file-size limit must fail like a full disk (a save then keeps the old file
    // and removes its temporary one) instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    // The SNMP library's quiet start changes the environment, which is only safe before Qt starts threads.
    StartSnmpLibrary("Ravelund");
    QApplication app(argc, argv);
    CLanterwickApp::SelectLanguage(QLocale::system());
    QStringList args = app.arguments();
    args.removeFirst();
    if (!theApp.InitInstance(args)) return theApp.ExitInstance();
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
