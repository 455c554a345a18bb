// The program's message boxes.
#include "res/message_box.h"

#include <memory>

#include "platform/sync.h"
#include "res/app_resources.h"
#include "res/resource.h"

// Builds message boxes in two ways. The blocking forms, this one and both Ask overloads, check
// that the thread holds no lock, run the box with exec() and return the button. The Show that
// takes a QString opens the box, returns at once and hands the button to a callback. It shares
// Make with Ask, while this form builds its box on the stack.
QMessageBox::StandardButton CMessageBox::Show(QWidget* parent, QMessageBox::Icon icon, UINT nCaptionId,
                                              UINT nTextId, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton,
                                              const char* objectName) {
    QMessageBox box(icon, CAppResources::LoadString(nCaptionId), CAppResources::LoadString(nTextId), buttons,
                    parent);
    if (objectName) box.setObjectName(QString::fromLatin1(objectName));
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    // Must come before exec(), whose nested loop keeps any lock held until the user answers.
    CheckNoLockHeld("A message box");
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The caller must arrange deletion; otherwise the box lives as long as its parent.
QMessageBox* CMessageBox::Make(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                               QMessageBox::Icon icon, const QString& caption) {
    return new QMessageBox(icon, caption.isEmpty() ? CAppResources::LoadString(IDS_APP_TITLE) : caption, text,
                           buttons, parent);
}

QMessageBox::StandardButton CMessageBox::Ask(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                             const QString& caption) {
    // exec() only hides the box, so the unique_ptr frees it on return.
    std::unique_ptr<QMessageBox> box(Make(parent, text, buttons, icon, caption));
    CheckNoLockHeld("A message box");
    return QMessageBox::StandardButton(box->exec());
}

QMessageBox::StandardButton CMessageBox::Ask(QWidget* parent, UINT textId,
                                             QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    // No caption is passed, so Make uses the program's title.
    return Ask(parent, CAppResources::LoadString(textId), buttons, icon);
}

QMessageBox* CMessageBox::Show(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                               std::function<void(QMessageBox::StandardButton)> answered,
                               QMessageBox::StandardButtons buttons, const QString& caption) {
    QMessageBox* box = Make(parent, text, buttons, icon, caption);
    // The returned pointer is valid only until the box closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds its own copy of answered, which outlives this call.
    QObject::connect(box, &QMessageBox::finished, box, [box, answered] {
        if (answered) answered(box->standardButton(box->clickedButton()));
    });
    box->open();
    return box;
}
