// The program's message boxes: caption and text from the string table in the language chosen (the program's
// title when no caption is given), shown modal over a parent, never while the calling thread holds a lock;
// and a form that does not wait for the answer.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

#include "platform/win_types.h"

class CMessageBox {
public:
    // Shows the box and returns the button pressed; objectName names the box for those who look for it.
    static QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, UINT nCaptionId,
                                            UINT nTextId,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                            const char* objectName = nullptr);

    // Waits for the answer (for a box that a user's command raises) and returns the button chosen.
    static QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::Icon icon = QMessageBox::NoIcon,
                                           const QString& caption = QString());
    static QMessageBox::StandardButton Ask(QWidget* parent, UINT textId,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::Icon icon = QMessageBox::NoIcon);

    // Shows the box window-modal and returns at once; answered runs with the button once it is closed.
    // The box is a child of parent and goes with it.
    static QMessageBox* Show(QWidget* parent, const QString& text,
                             QMessageBox::Icon icon = QMessageBox::NoIcon,
                             std::function<void(QMessageBox::StandardButton)> answered = {},
                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                             const QString& caption = QString());

private:
    static QMessageBox* Make(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                             QMessageBox::Icon icon, const QString& caption);
};
