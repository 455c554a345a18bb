// Drives a table dialog through its OK button offscreen: answers the message box a failing field shows,
// and reports whether the dialog closed, the message and which field has the focus afterwards.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "tests/app/qt_test_app.h"

struct OkOutcome {
    bool closed = false;
    int result = -1;
    QString message;
    QString focus;  // object name of the dialog's focus field: its control id
};

// Opens the dialog (window-modal, without blocking) unless it is open, clicks OK, and waits until the
// dialog closed, or showed a message box (answered with OK), or has stopped working on the check.
inline OkOutcome PressOk(QDialog& dlg, int timeoutMs = 5000) {
    TestApp();
    if (!dlg.isVisible()) dlg.open();
    auto* ok = dlg.findChild<QAbstractButton*>("1");
    OkOutcome out;
    if (!ok) return out;
    ok->click();
    QPointer<QMessageBox> box;
    (void)QTest::qWaitFor(
        [&] {
            for (QMessageBox* b : dlg.findChildren<QMessageBox*>()) {
                if (b->isVisible()) box = b;
            }
            return !dlg.isVisible() || box || ok->isEnabled();
        },
        timeoutMs);
    if (box) {
        out.message = box->text();
        box->button(QMessageBox::Ok)->click();
        (void)QTest::qWaitFor([&] { return box.isNull(); }, timeoutMs);
    }
    out.closed = !dlg.isVisible();
    out.result = dlg.result();
    if (QWidget* f = dlg.focusWidget()) out.focus = f->objectName();
    return out;
}

template <class W = QLineEdit>
W* Ctl(QWidget& dlg, unsigned id) {
    return dlg.findChild<W*>(QString::number(id));
}
