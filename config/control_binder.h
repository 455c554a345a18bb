// Two-way exchange between a dialog's members and its controls, as its control table describes them, with
// the field checks of the dialogs and the enabling of controls by their apply check boxes.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "config/control_table.h"

// The first field that failed a check: the message to show and the control to focus.
struct ValidationFailure {
    UINT control;
    QString message;
};

// True when a value of member type from can go into a member of type to: a text into a text, a number
// into a number.
bool MemberTypesFit(MemberType from, MemberType to);
// The value of member from of fromOwner into member to of toOwner: texts as they are, numbers as C++
// converts them (an int index into a 16-bit field keeps its low 16 bits); nothing when the types do not fit.
void CopyMemberValue(const MemberRef& from, const void* fromOwner, const MemberRef& to, void* toOwner);

// For every row of table that names both members: the value of its member `from` of fromOwner into its
// member `to` of toOwner (ControlRow::member, ::result or ::field).
void CopyRowValues(const ControlTable& table, MemberRef ControlRow::*from, const void* fromOwner,
                   MemberRef ControlRow::*to, void* toOwner);
// True when the member `which` of any check box row of table is set in owner.
bool AnyCheckSetIn(const ControlTable& table, MemberRef ControlRow::*which, const void* owner);

class CControlBinder {
public:
    CControlBinder(const ControlTable& table, void* owner);

    const ControlTable& Table() const { return m_table; }
    void AddControl(UINT id, QWidget* w);
    QWidget* Control(UINT id) const;
    template <class W>
    W* ControlAs(UINT id) const {
        return qobject_cast<W*>(Control(id));
    }

    // Members into controls.
    void Load();
    // Controls into members, row by row; stops at the first field that fails its check (its member
    // keeps its value) and says which one.
    std::optional<ValidationFailure> Save();
    // Shows the failure's message without blocking the caller and puts the focus on its field once the
    // box is closed. The box is a child of parent and closes with it.
    static void ShowFailure(QWidget* parent, const ValidationFailure& failure);

    // Enables or disables every control whose apply box is applyId.
    void EnableApplied(UINT applyId, bool enable);
    // Disables every control that has an apply box (the state of a page just opened).
    void DisableApplied();
    // True when a check box is ticked in its control (not its member).
    bool IsChecked(UINT id) const;
    // True when the member of any check box row is set.
    bool AnyCheckSet() const;

    // Clicks of check boxes and buttons, and selection changes of lists, as the builder connects them.
    std::function<void(UINT id)> onClicked;
    std::function<void(UINT id)> onSelChange;

private:
    std::optional<ValidationFailure> SaveRow(const ControlRow& row, QWidget* w);

    ControlTable m_table;
    void* m_pOwner;
    std::map<UINT, QWidget*> m_controls;
};
