// The common ground of the SNMP, e-mail and SMS pages and their tabs: a control table built once into the
// widget, the exchange of members and controls, apply boxes that enable their own controls, the lists
// shown at their first entry, and the checks made before the sheet's OK is accepted.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "config/control_binder.h"
#include "config/control_table.h"

class CSettingsTab : public QWidget {
    Q_OBJECT
public:
    CSettingsTab(const ControlTable& table, QWidget* parent = nullptr);

    // Builds the controls and runs OnInitDialog the first time; later calls do nothing.
    void EnsureInitialized();
    bool IsInitialized() const { return m_bInitialized; }

    // Controls into members (TRUE) or members into controls (FALSE).
    void UpdateData(BOOL bSaveAndValidate = TRUE);

    // The first field whose text the program's code page cannot hold, or that fails its control
    // table's check; its message names the field.
    std::optional<ValidationFailure> CheckFields();

    CControlBinder& Binder() { return m_binder; }
    QWidget* Control(UINT id) const { return m_binder.Control(id); }

    // The text shown for a field in messages: its label, or its column head and row.
    QString FieldName(UINT id) const;

protected:
    void showEvent(QShowEvent* event) override;

    // Members into controls, the lists at their first entry (those of FirstEntryLists, or entry
    // FirstEntry), then every value control disabled.
    virtual void OnInitDialog();
    // A click on a check box or button: by default an apply box enables or disables its own controls.
    virtual void OnClicked(UINT id);
    virtual void OnSelChange(UINT /*id*/) {}
    // Lists whose member starts at -1 and that show their first entry once the tab is initialised.
    virtual std::vector<UINT> FirstEntryLists() const { return {}; }
    virtual int FirstEntry(UINT /*id*/) const { return 0; }

    void Enable(UINT id, bool enable);
    bool IsChecked(UINT id) const { return m_binder.IsChecked(id); }
    int CurSel(UINT id) const;

private:
    CControlBinder m_binder;
    bool m_bInitialized = false;
};
