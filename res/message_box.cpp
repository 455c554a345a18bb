// The program's message boxes.
#include "res/message_box.h"

#include "app/app_resources.h"
#include "platform/sync.h"

QMessageBox::StandardButton CMessageBox::Show(QWidget* parent, QMessageBox::Icon icon, UINT nCaptionId,
                                              UINT nTextId, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton,
                                              const char* objectName) {
    QMessageBox box(icon, CAppResources::LoadString(nCaptionId), CAppResources::LoadString(nTextId), buttons,
                    parent);
    if (objectName) box.setObjectName(QString::fromLatin1(objectName));
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    CheckNoLockHeld("A message box");
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
