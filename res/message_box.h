// The program's message boxes: caption and text from the string table in the language chosen, shown
// modal over a parent, never while the calling thread holds a lock.
#pragma once

#include <QMessageBox>

#include "platform/win_types.h"

class CMessageBox {
public:
    // Shows the box and returns the button pressed; objectName names the box for those who look for it.
    static QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, UINT nCaptionId,
                                            UINT nTextId,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                            const char* objectName = nullptr);
};
