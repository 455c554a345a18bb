// The apply check boxes of the "Configure" sheet, whose captions are single letters, are read by screen
// readers as the setting they apply, in the three languages.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QTabWidget>
#include <string>

#include "config/cfg_container_page.h"
#include "config/cfg_sheet.h"
#include "res/app_resources.h"
#include "tests/app/qt_test_app.h"
#include "tests/config/config_test_util.h"

namespace {

// Every tab of the sheet and of its container pages shown once, so every control exists.
void ShowEveryTab(CCfgSheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.TabControl()->setCurrentIndex(i);
        if (auto* container = dynamic_cast<CCfgContainerPage*>(sheet.GetPage(i)))
            for (int t = 0; t < container->EmbeddedSheet()->count(); ++t)
                container->EmbeddedSheet()->setCurrentIndex(t);
    }
}

QString ReadName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

struct Language {
    ResLanguage lang;
    const char* name;
};
const Language kLanguages[] = {{ResLanguage::English, "en_US"},
                               {ResLanguage::TraditionalChinese, "zh_TW"},
                               {ResLanguage::SimplifiedChinese, "zh_CN"}};

class AccessibleNames : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        TestApp();
        CAppResources::SetLanguage(GetParam().lang);
        m_sheet = std::make_unique<CCfgSheet>(QStringLiteral("Configure"), nullptr, 0);
        m_sheet->show();
        ShowEveryTab(*m_sheet);
    }
    void TearDown() override {
        m_sheet.reset();
        CAppResources::SetLanguage(ResLanguage::English);
    }
    std::unique_ptr<CCfgSheet> m_sheet;
};

// A box of each way a setting is labelled: a label of its own, the label of what it applies, the label
// after it in its row, a numbered row of a table, a letter under a column head.
struct NamedBox {
    int page;
    int tab;  // -1 on a page without tabs
    UINT box;
    const char* names[3];  // en_US, zh_TW, zh_CN
};
// clang-format off
const NamedBox kBoxes[] = {
    {0, -1, 1006, {"Number of Batteries",         "電池數量",         "电池数量"}},
    {1,  1, 1066, {"Date Schedule 3.",            "日期排程 3.",      "日期计划 3."}},
    {2,  0, 1079, {"System Name",                 "系統名稱",         "系统名称"}},
    {2,  0, 1090, {"Access Control 1.",           "存取控制 1.",      "访问控制 1."}},
    {2,  1, 1091, {"Timeout (sec)",               "逾時 (秒)",        "超时 (秒)"}},
    {4, -1, 1065, {"Cellular Phone number 3",     "手機號碼 3",       "手机号码 3"}},
    {5, -1, 1092, {"Time Zone (Relative to GMT)", "時區 (相對於 GMT)", "时区 (相对于 GMT)"}},
    {6, -1, 1072, {"Outlet D",                    "插座 D",           "插座 D"}},
    {7, -1, 1092, {"Label 1",                     "標籤 1",           "标签 1"}},
};
// clang-format on

TEST_P(AccessibleNames, ABoxIsReadAsTheSettingItApplies) {
    const int lang = GetParam().lang == ResLanguage::English              ? 0
                     : GetParam().lang == ResLanguage::TraditionalChinese ? 1
                                                                          : 2;
    for (const NamedBox& c : kBoxes) {
        QWidget* page = m_sheet->GetPage(c.page);
        if (c.tab >= 0) page = dynamic_cast<CCfgContainerPage*>(page)->EmbeddedSheet()->widget(c.tab);
        auto* box = ControlById<QCheckBox>(page, c.box);
        ASSERT_NE(box, nullptr) << c.page << " " << c.box;
        EXPECT_EQ(ReadName(box), QString::fromUtf8(c.names[lang])) << c.page << " " << c.box;
    }
}

// No box of the sheet is read as only its letter, and none without a name.
TEST_P(AccessibleNames, NoBoxIsReadAsItsLetter) {
    int boxes = 0;
    for (int i = 0; i < m_sheet->GetPageCount(); ++i)
        for (QCheckBox* box : m_sheet->GetPage(i)->findChildren<QCheckBox*>()) {
            QString name = ReadName(box);
            EXPECT_GT(name.remove(QLatin1Char('.')).trimmed().size(), 1)
                << "page " << i << " box " << box->objectName().toStdString() << " read as \""
                << ReadName(box).toStdString() << "\"";
            ++boxes;
        }
    EXPECT_GT(boxes, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNames, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             std::string name = info.param.name;
                             name.erase(name.find('_'), 1);
                             return name;
                         });

}  // namespace
