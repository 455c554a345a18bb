// Program entry point.
#include <QApplication>

#include "app/lanterwick_app.h"
#include "core/snmp_library.h"

int main(int argc, char** argv) {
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
