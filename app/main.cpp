// Program entry point.
#include <QApplication>

#include "app/lanterwick_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CLanterwickApp::SelectLanguage(QLocale::system());
    QStringList args = app.arguments();
    args.removeFirst();
    if (!theApp.InitInstance(args)) return theApp.ExitInstance();
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
