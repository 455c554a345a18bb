// The plan a filler's table yields: which rows enter it, the values and scripts they carry, the page rules
// and the JSON the page script reads.
#include "webcfg/fill_plan.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds fill plans from a small sample table and record and checks what comes out, first as plan
// rows and then as JSON. The table's rows are bound at compile time to members of the record, so
// MakeFillPlan needs just the page number, the table and a filled record. PlanJson parses the
// plan's JSON text back into an object, so the tests compare values and not formatting. The page
// rules are tested without a record, through CFillPlan::ForPage.
struct SampleRecord {
    BOOL m_bName = FALSE;
    CString m_strName;
    BOOL m_bLevel = FALSE;
    WORD m_nLevel = 0;
    BOOL m_bRow[3] = {FALSE, FALSE, FALSE};
    int m_nRow[3] = {0, 0, 0};
};

// clang-format off
const CFillRow<SampleRecord> kRows[] = {
    {"$name",  "text",       When<&SampleRecord::m_bName>,      Text<&SampleRecord::m_strName>},
    {"$level", "select-one", When<&SampleRecord::m_bLevel>,     UI2<&SampleRecord::m_nLevel>},
    {"$row2",  "select-one", WhenAt<&SampleRecord::m_bRow, 1>, I4Plus1At<&SampleRecord::m_nRow, 1>, "pick(%d,2)"},
    {"$mode",  "select-one", Always<&SampleRecord::m_bName>,    I4<&SampleRecord::m_nLevel>, nullptr,
     CurrentTest::LeadingNumberEquals, 2, RowAction::HoldForm},
};
// clang-format on

QJsonObject PlanJson(const CFillPlan& plan) { return QJsonDocument::fromJson(plan.ToJson()).object(); }

}  // namespace

TEST(FillPlan, OnlyRowsWhoseConditionHoldsEnterThePlanInTableOrder) {
    struct Case {
        bool bName, bLevel, bRow2;
        std::vector<std::string> names;
    };
    // clang-format off
    const Case cases[] = {
        {false, false, false, {"$mode"}},
        {true,  false, false, {"$name", "$mode"}},
        {false, true,  true,  {"$level", "$row2", "$mode"}},
        {true,  true,  true,  {"$name", "$level", "$row2", "$mode"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh record per case keeps flags from carrying over. "$mode" is bound with Always, so
        // it is in the plan even with all three flags off.
        SampleRecord rec;
        rec.m_bName = c.bName;
        rec.m_bLevel = c.bLevel;
        rec.m_bRow[1] = c.bRow2;
        CFillPlan plan = MakeFillPlan(1, kRows, rec);
        std::vector<std::string> names;
        for (const CFillPlanRow& r : plan.m_rows) names.push_back(r.strName);
        EXPECT_EQ(names, c.names);
    }
}

TEST(FillPlan, ValuesScriptsAndCurrentValueTestsReachTheJson) {
    SampleRecord rec;
    rec.m_bName = TRUE;
    // Both quote kinds and a closing script tag must come through JSON escaping and parsing
    // unchanged.
    rec.m_strName = "O'Brien \"quoted\" </script>";
    rec.m_bLevel = TRUE;
    // The largest WORD: read as a signed 16-bit number it would arrive as -1.
    rec.m_nLevel = 65535;
    rec.m_bRow[1] = TRUE;
    // The row adds one, so 4 becomes 5, both as the value and in place of %d in the script.
    rec.m_nRow[1] = 4;
    const QJsonObject plan = PlanJson(MakeFillPlan(1, kRows, rec));
    const QJsonArray rows = plan["rows"].toArray();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]["value"].toString(), QString::fromUtf8("O'Brien \"quoted\" </script>"));
    EXPECT_EQ(rows[1]["value"].toString(), "65535");
    EXPECT_EQ(rows[2]["value"].toString(), "5");
    EXPECT_EQ(rows[2]["script"].toString(), "pick(5,2)");
    EXPECT_EQ(rows[3]["test"].toString(), "numEq");
    EXPECT_EQ(rows[3]["operand"].toInt(), 2);
    EXPECT_TRUE(rows[3]["hold"].toBool());
    // The key is absent from a row that holds nothing, not present as false.
    EXPECT_FALSE(rows[0].toObject().contains("hold"));
}

TEST(FillPlan, PageKindsCarryTheirPagePauseAndFrameRule) {
    struct Case {
        WORD kind;
        const char* page;
        int pause;
        bool frames;
    };
    // clang-format off
    const Case cases[] = {
        {1, "ups_property.htm",  100,  true},
        {6, "timeserver.htm",    1000, true},
        {7, "select_event.cgi",  200,  true},
        {8, "ppp.htm",           1500, false},
        {9, "envir_inspect.htm", 100,  false},
        {10, "",                 100,  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Kind 10 has an empty page name yet still gets a pause and a frame rule.
        const CFillPlan plan = CFillPlan::ForPage(c.kind);
        EXPECT_EQ(plan.strPage, c.page) << c.kind;
        EXPECT_EQ(plan.nPauseMs, c.pause) << c.kind;
        EXPECT_EQ(plan.bFillFrames, c.frames) << c.kind;
        const QJsonObject json = PlanJson(plan);
        EXPECT_EQ(json["pauseMs"].toInt(), c.pause);
        EXPECT_EQ(json["frames"].toBool(), c.frames);
        EXPECT_EQ(json["submit"].toString(), "always");
    }
}
