// A QApplication for the widget tests, on the offscreen platform unless the caller chose another.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

inline QApplication* TestApp() {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "pembrosk_app_test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

// Answers the next modal message box with the given button once it is shown, and hands the box to
// inspect first. Gives up after timeoutMs so that a test never hangs on a box that did not come.
inline void AnswerNextMessageBox(QMessageBox::StandardButton answer,
                                 std::function<void(QMessageBox*)> inspect = {}, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, inspect, waited, timeoutMs] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            *waited += 20;
            if (*waited > timeoutMs) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (inspect) inspect(box);
        if (QAbstractButton* b = box->button(answer)) b->click();
    });
    timer->start(20);
}
