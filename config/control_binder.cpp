// Members to controls and back, with the dialogs' field checks.
#include "config/control_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <climits>

#include "config/byte_limit_validator.h"
#include "platform/qt/qt_text.h"
#include "res/app_resources.h"
#include "res/message_box.h"
#include "res/resource.h"

namespace {

// The casts do not look at member.type, so a row's kind must suit its member: int or BOOL for
// check boxes and lists, CString for edits. Only Number rows choose between int and UINT.
int& IntAt(const ControlRow& row, void* owner) { return *static_cast<int*>(row.member.at(owner)); }
UINT& UIntAt(const ControlRow& row, void* owner) { return *static_cast<UINT*>(row.member.at(owner)); }
CString& StringAt(const ControlRow& row, void* owner) { return *static_cast<CString*>(row.member.at(owner)); }

// Zero in both fields means no range, so a row cannot ask for exactly 0 to 0.
bool HasRange(const ControlRow& row) { return row.limit != 0 || row.max != 0; }

// Labels, units and group boxes are found by the control they belong to, not by an id of their own.
bool IsOwnControl(const ControlRow& row) {
    return row.kind != CtrlKind::Label && row.kind != CtrlKind::Unit && row.kind != CtrlKind::Group;
}

bool IsNumber(MemberType t) { return t == MemberType::Int || t == MemberType::UInt || t == MemberType::Word; }

long long NumberAt(const MemberRef& m, void* owner) {
    switch (m.type) {
        case MemberType::Int:
            return *static_cast<int*>(m.at(owner));
        case MemberType::UInt:
            return *static_cast<UINT*>(m.at(owner));
        default:
            return *static_cast<WORD*>(m.at(owner));
    }
}

void SetNumberAt(const MemberRef& m, void* owner, long long v) {
    switch (m.type) {
        case MemberType::Int:
            *static_cast<int*>(m.at(owner)) = static_cast<int>(v);
            break;
        case MemberType::UInt:
            *static_cast<UINT*>(m.at(owner)) = static_cast<UINT>(v);
            break;
        default:
            *static_cast<WORD*>(m.at(owner)) = static_cast<WORD>(v);
            break;
    }
}

}  // namespace

bool MemberTypesFit(MemberType from, MemberType to) {
    const bool text = from == MemberType::String || from == MemberType::Secret;
    return (text && to == MemberType::String) || (text && to == MemberType::Secret) ||
           (IsNumber(from) && IsNumber(to));
}

void CopyMemberValue(const MemberRef& from, const void* fromOwner, const MemberRef& to, void* toOwner) {
    if (!from.at || !to.at || !MemberTypesFit(from.type, to.type)) return;
    // The tables name members of the owners; reading through them leaves the source as it is.
    void* source = const_cast<void*>(fromOwner);
    if (IsNumber(from.type)) {
        SetNumberAt(to, toOwner, NumberAt(from, source));
        return;
    }
    // A password or PIN is kept in a record as text that wipes itself.
    const CString& text = from.type == MemberType::Secret
                              ? static_cast<const CSecretString*>(from.at(source))->Str()
                              : *static_cast<const CString*>(from.at(source));
    if (to.type == MemberType::Secret)
        *static_cast<CSecretString*>(to.at(toOwner)) = text;
    else
        *static_cast<CString*>(to.at(toOwner)) = text;
}

void CopyRowValues(const ControlTable& table, MemberRef ControlRow::*from, const void* fromOwner,
                   MemberRef ControlRow::*to, void* toOwner) {
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        CopyMemberValue(row.*from, fromOwner, row.*to, toOwner);
    }
}

bool AnyCheckSetIn(const ControlTable& table, MemberRef ControlRow::*which, const void* owner) {
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        const MemberRef& m = row.*which;
        if (row.kind == CtrlKind::Check && m.at && m.type == MemberType::Int &&
            *static_cast<const int*>(m.at(const_cast<void*>(owner))) != 0)
            return true;
    }
    return false;
}

// The table struct is copied, but its rows and texts are still pointers, so those arrays and the
// owner must outlive the binder.
CControlBinder::CControlBinder(const ControlTable& table, void* owner) : m_table(table), m_pOwner(owner) {}

void CControlBinder::AddControl(UINT id, QWidget* w) { m_controls[id] = w; }

QWidget* CControlBinder::Control(UINT id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CControlBinder::Load() {
    for (size_t i = 0; i < m_table.rowCount; ++i) {
        const ControlRow& row = m_table.rows[i];
        QWidget* w = Control(row.id);
        // Rows without a member, such as buttons, have nothing to exchange.
        if (!w || !row.member.at) continue;
        switch (row.kind) {
            case CtrlKind::Check:
                static_cast<QCheckBox*>(w)->setChecked(IntAt(row, m_pOwner) != 0);
                break;
            case CtrlKind::Edit:
            case CtrlKind::Password: {
                auto* edit = static_cast<QLineEdit*>(w);
                const QString s = text::ToQString(StringAt(row, m_pOwner));
                if (auto* limit = qobject_cast<const CByteLimitValidator*>(edit->validator()))
                    limit->SetCurrent(s);
                edit->setText(s);
                break;
            }
            case CtrlKind::Number:
                // The member's type picks the reading: a UINT of 4294967295 read as an int would
                // show as -1.
                static_cast<QLineEdit*>(w)->setText(row.member.type == MemberType::UInt
                                                        ? QString::number(UIntAt(row, m_pOwner))
                                                        : QString::number(IntAt(row, m_pOwner)));
                break;
            case CtrlKind::List:
            case CtrlKind::Combo: {
                auto* box = static_cast<QComboBox*>(w);
                int index = IntAt(row, m_pOwner);
                // An index outside the entries clears the selection: with 3 entries, 2 is selected
                // while 3 and -1 both give -1.
                box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
                break;
            }
            default:
                break;
        }
    }
}

// Each check returns before the assignment, so a refused value never reaches the member.
std::optional<ValidationFailure> CControlBinder::SaveRow(const ControlRow& row, QWidget* w) {
    switch (row.kind) {
        case CtrlKind::Check:
            IntAt(row, m_pOwner) = static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
            break;
        case CtrlKind::Edit:
        case CtrlKind::Password: {
            QString s = static_cast<QLineEdit*>(w)->text();
            // The edit refuses typing past the limit; text put in by code is checked here.
            if (row.limit > 0 && CByteLimitValidator::ByteCount(s) > row.limit)
                return ValidationFailure{row.id,
                                         CAppResources::LoadString(IDS_VALIDATE_STRING_SIZE).arg(row.limit)};
            StringAt(row, m_pOwner) = text::FromQString(s);
            break;
        }
        case CtrlKind::Number: {
            bool ok = false;
            // Parsing to 64 bits lets 4294967296 be read and then refused by the limit test
            // instead of wrapping to 0. Empty text leaves ok false and is refused too.
            qlonglong v = static_cast<QLineEdit*>(w)->text().trimmed().toLongLong(&ok);
            bool unsignedMember = row.member.type == MemberType::UInt;
            if (!ok || v < (unsignedMember ? 0 : INT_MIN) ||
                v > (unsignedMember ? qlonglong(UINT_MAX) : INT_MAX))
                return ValidationFailure{
                    row.id, CAppResources::LoadString(unsignedMember ? IDS_VALIDATE_UINT : IDS_VALIDATE_INT)};
            // The type's own limits were tested first, so this message appears only for a valid
            // number outside the row's range: with limit 1 and max 10, 11 fails here while "abc"
            // has failed above.
            if (HasRange(row) && (v < row.limit || v > row.max))
                return ValidationFailure{
                    row.id, CAppResources::LoadString(IDS_VALIDATE_INT_RANGE).arg(row.limit).arg(row.max)};
            if (unsignedMember)
                UIntAt(row, m_pOwner) = UINT(v);
            else
                IntAt(row, m_pOwner) = int(v);
            break;
        }
        case CtrlKind::List:
        case CtrlKind::Combo:
            // With no entry selected this stores -1, the same value Load turns back into an empty
            // selection.
            IntAt(row, m_pOwner) = static_cast<QComboBox*>(w)->currentIndex();
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Rows ahead of the failing one are already stored when this returns, and later ones keep their
// old values. Disabled controls are read like enabled ones.
std::optional<ValidationFailure> CControlBinder::Save() {
    for (size_t i = 0; i < m_table.rowCount; ++i) {
        const ControlRow& row = m_table.rows[i];
        QWidget* w = Control(row.id);
        if (!w || !row.member.at) continue;
        if (auto failure = SaveRow(row, w)) return failure;
    }
    return std::nullopt;
}

void CControlBinder::ShowFailure(QWidget* parent, const ValidationFailure& failure) {
    // open() returns at once, so the box must live on the heap; WA_DeleteOnClose frees it when it
    // closes.
    auto* box = new QMessageBox(QMessageBox::Warning, CAppResources::LoadString(IDS_APP_TITLE),
                                failure.message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The builder names a control by its bare id, while labels, units and group boxes get a
    // prefix, so this search finds the control itself. QPointer turns null if the field is
    // destroyed while the box is still open.
    QPointer<QWidget> field =
        parent ? parent->findChild<QWidget*>(QString::number(failure.control)) : nullptr;
    QObject::connect(box, &QMessageBox::finished, [field] {
        if (!field) return;
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field.data())) edit->selectAll();
    });
    box->open();
}

void CControlBinder::EnableApplied(UINT applyId, bool enable) {
    for (size_t i = 0; i < m_table.rowCount; ++i) {
        const ControlRow& row = m_table.rows[i];
        // An apply of 0 means "no apply box", so without the test on applyId a call with 0 would
        // change every such control. Label and unit rows carry the id of the control they stand
        // beside, so looking them up would reach that control.
        if (row.apply != applyId || applyId == 0 || !IsOwnControl(row)) continue;
        if (QWidget* w = Control(row.id)) w->setEnabled(enable);
    }
}

// The ticks are not consulted: a control stays disabled even if Load has just ticked its box,
// until EnableApplied is called for it.
void CControlBinder::DisableApplied() {
    for (size_t i = 0; i < m_table.rowCount; ++i) {
        const ControlRow& row = m_table.rows[i];
        if (row.apply == 0 || !IsOwnControl(row)) continue;
        if (QWidget* w = Control(row.id)) w->setEnabled(false);
    }
}

// An id that is unknown or belongs to another kind of widget counts as not ticked, because the
// cast gives null.
bool CControlBinder::IsChecked(UINT id) const {
    auto* box = ControlAs<QCheckBox>(id);
    return box && box->isChecked();
}

bool CControlBinder::AnyCheckSet() const { return AnyCheckSetIn(m_table, &ControlRow::member, m_pOwner); }
