// Program entry point.
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Until the main window exists the program starts and ends cleanly.
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
