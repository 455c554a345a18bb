// Helpers of the sheet page and chooser tests: controls found by their control id, and a modal dialog
// driven once it shows.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "tests/app/qt_test_app.h"

// The widget of type T with the control id under root; nullptr when there is none. Ids repeat between
// tabs, so root should be the page or tab that holds the control.
template <typename T>
T* ControlById(QWidget* root, UINT id) {
    for (T* w : root->findChildren<T*>())
        if (w->property("controlId").toUInt() == id || w->objectName() == QString::number(id)) return w;
    return nullptr;
}

// Runs drive on the next modal dialog once it is shown; gives up after timeoutMs so that a test never
// hangs on a dialog that did not come. A dialog still open timeoutMs after drive ran is rejected, so that
// the test fails instead of hanging.
inline void DriveNextModal(std::function<void(QDialog*)> drive, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, drive, waited, timeoutMs] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            *waited += 10;
            if (*waited > timeoutMs) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        drive(dlg);
        QTimer::singleShot(timeoutMs, dlg, [dlg] {
            if (dlg->isVisible()) dlg->reject();
        });
    });
    timer->start(10);
}
