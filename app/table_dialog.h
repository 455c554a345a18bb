// CTableDialog: a modal dialog made from its control table, whose members go into the controls when it is
// first shown and come back, checked field by field, when OK is pressed.
#pragma once

#include <QDialog>

#include "config/control_binder.h"
#include "config/control_table.h"

constexpr UINT IDOK = 1;
constexpr UINT IDCANCEL = 2;

class CTableDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog modally: IDOK when it ended by OK, IDCANCEL otherwise.
    int DoModal();

    // The control with that id (its object name is the id as well).
    QWidget* Control(UINT id) const { return m_binder.Control(id); }

protected:
    // owner is the derived dialog itself, whose members the table's rows name.
    CTableDialog(const ControlTable& table, void* owner, QWidget* parent);

    // Once, when the dialog is first shown, after the members went into the controls.
    virtual void OnInitDialog() {}
    // A check box or push button of the table was clicked (OK and Cancel are handled here).
    virtual void OnClicked(UINT id);
    // Before OK reads the controls: a dialog may put a control that the user cannot reach back in order.
    virtual void OnBeforeSave() {}
    // OK: the controls go into the members, field by field; the first field that fails shows its message
    // and gets the focus, and the dialog stays. Then OnCheck decides; true ends the dialog with IDOK.
    void OnOK();
    virtual bool OnCheck() { return true; }

    // Shows message for a field without blocking and focuses the field once the box is closed.
    void FailField(UINT control, const QString& message);
    // Focuses a field and selects its text, for a check that fails without a message.
    void FocusField(UINT control);

    void showEvent(QShowEvent* event) override;

    CControlBinder m_binder;

private:
    bool m_bInitialized = false;
};
