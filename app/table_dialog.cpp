// The common part of the device and group dialogs: building, first show, OK and Cancel.
#include "app/table_dialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "config/control_builder.h"

CTableDialog::CTableDialog(const ControlTable& table, void* owner, QWidget* parent)
    : QDialog(parent), m_binder(table, owner) {
    setModal(true);
    setWindowTitle(CControlBuilder::Text(table, 0));
    // Build has to come before the lines below: layout() is used there without a null check, and
    // the OK button is looked up among the built controls.
    CControlBuilder::Build(this, m_binder);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // OK and Cancel sit at the right under the controls; the free space goes to their left.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setColumnStretch(0, 1);
    // The virtual call happens at click time, when the derived dialog is complete, so its override
    // is reached. An override must pass IDOK and IDCANCEL on to this class, or those buttons do
    // nothing.
    m_binder.onClicked = [this](UINT id) { OnClicked(id); };
    if (auto* ok = m_binder.ControlAs<QAbstractButton>(IDOK)) {
        if (auto* push = qobject_cast<QPushButton*>(ok)) push->setDefault(true);
    }
}

int CTableDialog::DoModal() { return exec() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL); }

void CTableDialog::showEvent(QShowEvent* event) {
    // A dialog hidden and shown again gets another show event; loading again would overwrite what
    // the user typed.
    if (!m_bInitialized) {
        m_bInitialized = true;
        m_binder.Load();
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CTableDialog::OnClicked(UINT id) {
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        reject();
    }
}

void CTableDialog::OnOK() {
    OnBeforeSave();
    if (auto failure = m_binder.Save()) {
        CControlBinder::ShowFailure(this, *failure);
        return;
    }
    // The members already hold the new values when OnCheck() refuses, and a later Cancel does not
    // restore them. Callers should use them only after IDOK.
    if (OnCheck()) accept();
}

void CTableDialog::FailField(UINT control, const QString& message) {
    CControlBinder::ShowFailure(this, ValidationFailure{control, message});
}

void CTableDialog::FocusField(UINT control) {
    QWidget* field = Control(control);
    if (!field) return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}
