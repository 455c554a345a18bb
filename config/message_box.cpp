// Message boxes with the program's caption.
#include "config/message_box.h"

#include <memory>

#include "app/app_resources.h"
#include "res/resource.h"

// Builds message boxes in one place and offers two ways to run them: Ask blocks until the user
// answers and returns the button, Show returns at once and reports the button through a callback.
// An empty caption is replaced by the program's title. The box made here is owned by the caller,
// so each of the two ways arranges for its deletion.
QMessageBox* CMessageBox::Make(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                               QMessageBox::Icon icon, const QString& caption) {
    return new QMessageBox(icon, caption.isEmpty() ? CAppResources::LoadString(IDS_APP_TITLE) : caption, text,
                           buttons, parent);
}

// The box is deleted on return, after exec has delivered the result.
QMessageBox::StandardButton CMessageBox::Ask(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                             const QString& caption) {
    std::unique_ptr<QMessageBox> box(Make(parent, text, buttons, icon, caption));
    return QMessageBox::StandardButton(box->exec());
}

QMessageBox::StandardButton CMessageBox::Ask(QWidget* parent, UINT textId,
                                             QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    return Ask(parent, CAppResources::LoadString(textId), buttons, icon);
}

QMessageBox* CMessageBox::Show(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                               std::function<void(QMessageBox::StandardButton)> answered,
                               QMessageBox::StandardButtons buttons, const QString& caption) {
    QMessageBox* box = Make(parent, text, buttons, icon, caption);
    // The box deletes itself once closed, so the returned pointer must not be kept beyond that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The callback is copied into the connection and may be empty.
    QObject::connect(box, &QMessageBox::finished, box, [box, answered] {
        if (answered) answered(box->standardButton(box->clickedButton()));
    });
    box->open();
    return box;
}
