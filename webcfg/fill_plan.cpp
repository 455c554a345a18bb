// The plan of one agent page: the page kinds' rules, the rows a filler table yields, and the JSON the page
// script reads.
#include "webcfg/fill_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "platform/text.h"
#include "webcfg/cfg_data.h"

namespace {

QString Utf8(const CString& s) { return QString::fromStdString(text::AnsiToUtf8(s)); }

}  // namespace

CFillValue FillText(const CString& s) {
    CFillValue v;
    v.kind = FillValueKind::Text;
    v.strText = s;
    return v;
}

CFillValue FillUI2(WORD n) {
    CFillValue v;
    v.kind = FillValueKind::UI2;
    v.nNumber = n;
    return v;
}

CFillValue FillI4(long n) {
    CFillValue v;
    v.kind = FillValueKind::I4;
    v.nNumber = static_cast<std::int32_t>(n);
    return v;
}

CFillPlan CFillPlan::ForPage(WORD nPageKind) {
    CFillPlan plan;
    plan.nPageKind = nPageKind;
    if (nPageKind >= 1 && nPageKind < CFGPAGE_COUNT) {
        const CfgPageKindRow& kind = g_cfgPageKinds[nPageKind];
        plan.strPage = kind.pszPage;
        plan.nPauseMs = kind.nPauseMs;
        plan.bFillFrames = kind.bFillFrames;
    }
    return plan;
}

CFillPlanRow MakePlanRow(const char* pszName, const char* pszType, const CFillValue& value,
                         const char* pszScript, CurrentTest test, long nTestOperand, RowAction action) {
    CFillPlanRow row;
    row.strName = pszName;
    row.strType = pszType;
    row.value = value;
    if (pszScript) {
        row.strScript = pszScript;
        size_t at = row.strScript.find("%d");
        if (at != CString::npos && value.kind != FillValueKind::Text)
            row.strScript.replace(at, 2, std::to_string(value.nNumber));
    }
    row.test = test;
    row.nTestOperand = nTestOperand;
    row.action = action;
    return row;
}

QByteArray CFillPlan::ToJson() const {
    QJsonArray rows;
    for (const CFillPlanRow& r : m_rows) {
        QJsonObject o;
        o["name"] = Utf8(r.strName);
        o["type"] = Utf8(r.strType);
        // Numbers travel as their decimal text: that is what the element's "value" property holds after a
        // put of a number.
        o["value"] =
            r.value.kind == FillValueKind::Text ? Utf8(r.value.strText) : QString::number(r.value.nNumber);
        if (!r.strScript.empty()) o["script"] = Utf8(r.strScript);
        if (r.test == CurrentTest::LeadingNumberEquals) o["test"] = "numEq";
        if (r.test == CurrentTest::LeadingNumberNotEquals) o["test"] = "numNe";
        if (r.test != CurrentTest::None) o["operand"] = static_cast<double>(r.nTestOperand);
        if (r.action == RowAction::HoldForm) o["hold"] = true;
        rows.append(o);
    }
    QJsonObject plan;
    plan["page"] = Utf8(strPage);
    plan["pauseMs"] = nPauseMs;
    plan["frames"] = bFillFrames;
    plan["submit"] = submitRule == SubmitRule::Always ? "always" : "positionBelowElementsMinusOne";
    plan["rows"] = rows;
    return QJsonDocument(plan).toJson(QJsonDocument::Compact);
}
