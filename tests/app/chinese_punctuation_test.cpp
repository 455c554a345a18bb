// The Chinese texts of the resource tables end their questions and exclamations alike: full-width "？"
// and "！" in both scripts, never the half-width forms inside a Chinese sentence.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "res/res_tables.h"

namespace {

// Pairs a text with a readable place for failure messages. The pointer leads into the global
// tables, so the texts are not copied and stay valid for the whole run.
struct Named {
    std::string where;
    const ResText* text;
};

// Joins the three tables into one list so that a single loop can apply the same rule to strings,
// menus and dialogs.
std::vector<Named> EveryText() {
    std::vector<Named> all;
    for (size_t i = 0; i < g_stringTableSize; ++i)
        all.push_back({"string " + std::to_string(g_stringTable[i].id), &g_stringTable[i].text});
    for (size_t i = 0; i < g_menuTableSize; ++i)
        all.push_back({"menu item " + std::to_string(g_menuTable[i].id), &g_menuTable[i].text});
    for (size_t i = 0; i < g_dialogTextTableSize; ++i)
        all.push_back({"dialog " + std::to_string(g_dialogTextTable[i].dialog) + " control " +
                           std::to_string(g_dialogTextTable[i].control),
                       &g_dialogTextTable[i].text});
    return all;
}

// One Han character is enough to make a text count as Chinese.
bool HasHan(const QString& s) {
    for (QChar c : s)
        if (c.script() == QChar::Script_Han) return true;
    return false;
}

TEST(ChinesePunctuation, BothScriptsUseTheFullWidthQuestionAndExclamationMarks) {
    const std::vector<Named> all = EveryText();
    ASSERT_FALSE(all.empty());
    for (const Named& n : all) {
        const QString tw = QString::fromUtf8(n.text->zhTW ? n.text->zhTW : "");
        const QString cn = QString::fromUtf8(n.text->zhCN ? n.text->zhCN : "");
        for (const QString& s : {tw, cn}) {
            // A text without Han characters, such as a bare product name or a number format, may
            // keep its ASCII marks.
            if (!HasHan(s)) continue;
            EXPECT_FALSE(s.contains(QLatin1Char('?')) || s.contains(QLatin1Char('!')))
                << n.where << ": " << s.toStdString();
        }
        if (tw.isEmpty() || cn.isEmpty()) continue;
        // These are the full-width question mark and exclamation mark. Equal counts catch a mark
        // that was dropped in one script but kept in the other, which the half-width check above
        // cannot see.
        for (const QChar mark : {QChar(0xFF1F), QChar(0xFF01)})
            EXPECT_EQ(tw.count(mark), cn.count(mark))
                << n.where << ": " << tw.toStdString() << " / " << cn.toStdString();
    }
}

}  // namespace
