// Control tables of the dialogs and "Configure" pages: one row per control (kind, id, member, limits, the
// apply box that enables it, its place), walked by the builder that makes the widgets and by the binder.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/secret_string.h"
#include "platform/win_types.h"
#include "res/res_tables.h"

// Text keys beside kLabelOf and kGroupBox (res/res_tables.h): the static text after a control (a unit
// such as "minute(s)").
constexpr UINT kUnitOf = 0x40000;

enum class CtrlKind {
    Group,     // group box n (text kGroupBox + n); id is n; placed in the page's grid
    Label,     // static label in front of control id (text kLabelOf | id)
    Unit,      // static text after control id (text kUnitOf | id)
    Static,    // static text control with an id of its own (text id)
    Check,     // auto check box bound to a BOOL
    Edit,      // edit box bound to a CString, at most `limit` bytes in the ANSI code page (0: no limit)
    Password,  // as Edit, input hidden
    Number,    // edit box bound to an int or UINT, whole number from `limit` to `max`
    List,      // drop-down list bound to an int index (-1 none); entries are the control's text, '\n' apart
    Combo,     // drop-down combo with an edit field: only the chosen entry's index reaches the member
    Button,    // push button; its clicks go to the owner
};

enum class MemberType { None, Int, UInt, Word, String, Secret };

// A member of the owner object, type-erased so that one row type serves every dialog and page.
struct MemberRef {
    void* (*at)(void* owner);
    MemberType type;
};

namespace control_table_detail {
template <class T>
constexpr MemberType TypeOf() {
    if constexpr (std::is_same_v<T, int>) return MemberType::Int;
    if constexpr (std::is_same_v<T, UINT>) return MemberType::UInt;
    if constexpr (std::is_same_v<T, WORD>) return MemberType::Word;
    if constexpr (std::is_same_v<T, CString>) return MemberType::String;
    if constexpr (std::is_same_v<T, CSecretString>) return MemberType::Secret;
    return MemberType::None;
}
template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto M>
void* MemberAt(void* owner) {
    using C = typename MemberTraits<decltype(M)>::Class;
    return &(static_cast<C*>(owner)->*M);
}
template <auto M, size_t I>
void* ElementAt(void* owner) {
    using C = typename MemberTraits<decltype(M)>::Class;
    return &(static_cast<C*>(owner)->*M)[I];
}
template <auto A, size_t I, auto M>
void* ElementMemberAt(void* owner) {
    using C = typename MemberTraits<decltype(A)>::Class;
    return &((static_cast<C*>(owner)->*A)[I].*M);
}
}  // namespace control_table_detail

// Member<&CPage::m_strName>() and, for a member array, Element<&CPage::m_strIP, 3>().
template <auto M>
constexpr MemberRef Member() {
    using T = typename control_table_detail::MemberTraits<decltype(M)>::Type;
    constexpr MemberType type = control_table_detail::TypeOf<T>();
    static_assert(type != MemberType::None, "members are int/BOOL, UINT, WORD, CString or CSecretString");
    return {&control_table_detail::MemberAt<M>, type};
}
template <auto M, size_t I>
constexpr MemberRef Element() {
    using A = typename control_table_detail::MemberTraits<decltype(M)>::Type;
    static_assert(I < std::extent_v<A>, "element index inside the member array");
    constexpr MemberType type = control_table_detail::TypeOf<std::remove_extent_t<A>>();
    static_assert(type != MemberType::None, "members are int/BOOL, UINT, WORD, CString or CSecretString");
    return {&control_table_detail::ElementAt<M, I>, type};
}
// A member of an entry of a member array of records: ElementMember<&_CfgSNMP::m_Trap, 3,
// &_CfgSNMPTrap::m_strDestIP>() is m_Trap[3].m_strDestIP.
template <auto A, size_t I, auto M>
constexpr MemberRef ElementMember() {
    using E = typename control_table_detail::MemberTraits<decltype(A)>::Type;
    static_assert(I < std::extent_v<E>, "element index inside the member array");
    static_assert(std::is_same_v<std::remove_extent_t<E>,
                                 typename control_table_detail::MemberTraits<decltype(M)>::Class>,
                  "the member belongs to the array's records");
    using T = typename control_table_detail::MemberTraits<decltype(M)>::Type;
    constexpr MemberType type = control_table_detail::TypeOf<T>();
    static_assert(type != MemberType::None, "members are int/BOOL, UINT, WORD, CString or CSecretString");
    return {&control_table_detail::ElementMemberAt<A, I, M>, type};
}
constexpr MemberRef kNoMember{nullptr, MemberType::None};

// Where a control sits: in group box `group` (-1: the page itself), at a cell of that box's grid.
struct Place {
    int group;
    int row;
    int col;
    int span;
};

struct ControlRow {
    CtrlKind kind;
    UINT id;
    MemberRef member;
    int limit;   // Edit/Password: byte limit (0 none); Number: lowest value
    int max;     // Number: highest value
    UINT apply;  // the apply check box that enables this control; 0 when none
    Place place;
    // Where the value goes once a "Configure" sheet is confirmed: a tab's member into its container page's
    // result member, and the page's member (or that result member) into the field of the page's
    // settings record. None on dialogs.
    MemberRef result = kNoMember;
    MemberRef field = kNoMember;
};

// One dialog or page: its template id, its rows, and its own texts (rows of DialogTextRow for this
// dialog; control 0 is the caption).
struct ControlTable {
    UINT dialog;
    const ControlRow* rows;
    size_t rowCount;
    const DialogTextRow* texts;
    size_t textCount;
};

template <size_t N, size_t M>
constexpr ControlTable MakeControlTable(UINT dialog, const ControlRow (&rows)[N],
                                        const DialogTextRow (&texts)[M]) {
    return {dialog, rows, N, texts, M};
}
