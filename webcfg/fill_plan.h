// The form-filling plan of one agent page: the rows that act on the page's form elements, the page's pause
// and submit rule, and the table form in which every filler writes its rows against its settings record.
//
// How to write a filler (one table + a small function):
//   1. In webcfg/<page>_filler.{h,cpp}, class C<Page>Filler, write the page's rows as a table of
//      CFillRow<_CfgX>, one line per form field, in the agent page's own order:
//        // clang-format off
//        const CFillRow<_CfgUPS> kRows[] = {
//        //  form field       element type  written when                    value put
//            {"$ups_type",   "select-one", When<&_CfgUPS::m_bUpsType>,      UI2<&_CfgUPS::m_nUpsType>},
//            {"$numbattery", "text",       When<&_CfgUPS::m_bBatteryCount>,
//            Text<&_CfgUPS::m_strBatteryCount>},
//        };
//        // clang-format on
//      "written when" and "value put" are plain functions of the record; When/Text/UI2/I4/I4Plus1 (below)
//      cover a flag, a text and an index member, WhenAt/TextAt/... an entry of an array member; write a
//      small function for anything else (a mapping, a second condition). A row may name a page script to
//      run right after its put (a "%d" in it becomes the number put) and a test on the element's current
//      value (CurrentTest) that decides whether the row puts or holds the form back from its submit.
//   2. The small function: CFillPlan MakePlan(const _CfgData& cfg[, event type, event id]) that calls
//      MakeFillPlan(page kind, kRows, cfg.m_X); a family of fields ("$contr_ip1" to "$contr_ip8") is one
//      row of a CFamilyFillRow table (webcfg/fill_family_row.h) appended with AppendFamilyRows.
//   3. Page-level rules come from the page kind (CFillPlan::ForPage: pause after each form, whether frames
//      are filled); change m_submitRule on the plan where the page decides differently when to submit.
//   4. Add the filler to the page kind's line of the table in webcfg/page_kinds.cpp.
// The container of the hidden browser turns a plan into one script per document
// (webcfg/browser_fill_script.cpp); rows whose condition does not hold never enter the plan, so the script
// only matches, puts and submits.
#pragma once

#include <QByteArray>
#include <vector>

#include "platform/win_types.h"

// How a value reaches the element's "value" property. A text goes in as the setting's text; a number as its
// decimal text, which for a "select-one" element selects the option of that value.
enum class FillValueKind { Text, UI2, I4 };

struct CFillValue {
    FillValueKind kind = FillValueKind::Text;
    CString strText;   // ANSI code-page bytes, for Text
    long nNumber = 0;  // for UI2 (0..65535) and I4
};

CFillValue FillText(const CString& s);
CFillValue FillUI2(WORD n);
CFillValue FillI4(long n);

// A test on the element's current "value", done in the page, that a row adds to its condition. The leading
// decimal number of the current value is taken (none gives 0).
enum class CurrentTest { None, LeadingNumberEquals, LeadingNumberNotEquals };

// What a matching row does: put its value, or put nothing and keep the current form from being submitted.
enum class RowAction { Put, HoldForm };

// When a form is submitted after its elements (the pause follows every form either way).
enum class SubmitRule {
    Always,                        // every form, also one with nothing written or no elements
    PositionBelowElementsMinusOne  // only while the form's index is below its element count minus one
};

struct CFillPlanRow {
    CString strName;  // form field name, matched without regard to case
    CString strType;  // element type, matched without regard to case
    CFillValue value;
    CString strScript;  // page script run in the form's document right after the put; empty: none
    CurrentTest test = CurrentTest::None;
    long nTestOperand = 0;
    RowAction action = RowAction::Put;
};

struct CFillPlan {
    WORD nPageKind = 0;
    CString strPage;          // the agent page's file name, e.g. "ups_property.htm"
    int nPauseMs = 100;       // after each form, submitted or not
    bool bFillFrames = true;  // fill the frames' documents (depth first) before the document's own forms
    SubmitRule submitRule = SubmitRule::Always;
    std::vector<CFillPlanRow> m_rows;

    // An empty plan with the page kind's rules: its page name, pause and frame rule; kinds outside 1..9
    // give an empty page name.
    static CFillPlan ForPage(WORD nPageKind);

    // The plan as JSON (UTF-8; texts converted from the ANSI code page), the form the page script reads.
    QByteArray ToJson() const;
};

// One row of a filler's table over its settings record Rec.
template <class Rec>
struct CFillRow {
    const char* pszName;
    const char* pszType;
    bool (*pfnWhen)(const Rec&);
    CFillValue (*pfnValue)(const Rec&);
    const char* pszScript = nullptr;
    CurrentTest test = CurrentTest::None;
    long nTestOperand = 0;
    RowAction action = RowAction::Put;
};

// The row as it enters a plan: a "%d" in its script becomes the number put.
CFillPlanRow MakePlanRow(const char* pszName, const char* pszType, const CFillValue& value,
                         const char* pszScript, CurrentTest test, long nTestOperand, RowAction action);

// The plan of a page kind from a filler's table: every row whose condition holds for rec, in table order.
template <class Rec, size_t N>
CFillPlan MakeFillPlan(WORD nPageKind, const CFillRow<Rec> (&rows)[N], const Rec& rec) {
    CFillPlan plan = CFillPlan::ForPage(nPageKind);
    for (const CFillRow<Rec>& row : rows) {
        if (!row.pfnWhen(rec)) continue;
        plan.m_rows.push_back(MakePlanRow(row.pszName, row.pszType, row.pfnValue(rec), row.pszScript,
                                          row.test, row.nTestOperand, row.action));
    }
    return plan;
}

// Condition and value functions over one member of a record, for the tables: When<&_CfgUPS::m_bUpsType>
// is a function bool(const _CfgUPS&).
template <class M>
struct FillMemberOf;
template <class C, class T>
struct FillMemberOf<T C::*> {
    using Record = C;
};
template <auto M>
using FillRecordOf = typename FillMemberOf<decltype(M)>::Record;

template <auto M>
bool When(const FillRecordOf<M>& r) {
    return r.*M != 0;
}
template <auto M>
bool Always(const FillRecordOf<M>&) {
    return true;
}
template <auto M>
CFillValue Text(const FillRecordOf<M>& r) {
    return FillText(r.*M);
}
template <auto M>
CFillValue UI2(const FillRecordOf<M>& r) {
    return FillUI2(static_cast<WORD>(r.*M));
}
template <auto M>
CFillValue I4(const FillRecordOf<M>& r) {
    return FillI4(static_cast<long>(r.*M));
}
template <auto M>
CFillValue I4Plus1(const FillRecordOf<M>& r) {
    return FillI4(static_cast<long>(r.*M) + 1);
}
// The same over entry I of an array member: WhenAt<&_CfgSchedule::m_bDate, 1> tests m_bDate[1].
template <auto M, size_t I>
bool WhenAt(const FillRecordOf<M>& r) {
    return (r.*M)[I] != 0;
}
template <auto M, size_t I>
CFillValue TextAt(const FillRecordOf<M>& r) {
    return FillText((r.*M)[I]);
}
template <auto M, size_t I>
CFillValue UI2At(const FillRecordOf<M>& r) {
    return FillUI2(static_cast<WORD>((r.*M)[I]));
}
template <auto M, size_t I>
CFillValue I4At(const FillRecordOf<M>& r) {
    return FillI4(static_cast<long>((r.*M)[I]));
}
template <auto M, size_t I>
CFillValue I4Plus1At(const FillRecordOf<M>& r) {
    return FillI4(static_cast<long>((r.*M)[I]) + 1);
}
