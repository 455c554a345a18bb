// A row of a filler's table that stands for a numbered family of form fields ("$contr_ip1" to
// "$contr_ip8", or lettered: "$ident_outa_name" to "$ident_outh_name"), each member gated and valued by
// its own entry of the record, with an optional page script that names the member's number.
#pragma once

#include <string>

#include "webcfg/fill_plan.h"

template <class Rec>
struct CFamilyFillRow {
    const char* pszName;  // "%d" stands for the member's number 1..nCount, "%c" for its letter a, b, ...
    int nCount;
    const char* pszType;
    bool (*pfnWhen)(const Rec&, int i);  // i: the member's 0-based entry
    CFillValue (*pfnValue)(const Rec&, int i);
    // Run right after the member's put; "%d" its number, "%%d" the number put (as in a CFillRow's script).
    const char* pszMemberScript = nullptr;
};

// Appends every member of every row whose condition holds, row by row, members in number order.
template <class Rec, size_t N>
void AppendFamilyRows(CFillPlan& plan, const CFamilyFillRow<Rec> (&rows)[N], const Rec& rec) {
    auto numbered = [](const char* pattern, int number) {
        std::string out;
        for (const char* p = pattern; *p; ++p) {
            if (p[0] != '%' || !p[1]) {
                out += *p;
                continue;
            }
            ++p;
            if (*p == 'd')
                out += std::to_string(number);
            else if (*p == 'c')
                out += char('a' + number - 1);
            else
                out += *p;
        }
        return out;
    };
    for (const CFamilyFillRow<Rec>& row : rows) {
        for (int i = 0; i < row.nCount; ++i) {
            if (!row.pfnWhen(rec, i)) continue;
            const std::string script =
                row.pszMemberScript ? numbered(row.pszMemberScript, i + 1) : std::string();
            plan.m_rows.push_back(MakePlanRow(
                numbered(row.pszName, i + 1).c_str(), row.pszType, row.pfnValue(rec, i),
                row.pszMemberScript ? script.c_str() : nullptr, CurrentTest::None, 0, RowAction::Put));
        }
    }
}
