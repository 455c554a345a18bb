// Offscreen pictures of the schedule (both tabs), system time, modem and environment pages of the
// "Configure" sheet in one language, with a few boxes ticked so that enabled and disabled controls show.
// Usage: periphery_pages_shot OUT_DIR en|zh_CN|zh_TW
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>

#include "config/cfg_sheet.h"
#include "config/modem_set_page.h"
#include "config/sorvandik2_page.h"
#include "config/sys_time_set_page.h"
#include "config/ups_schedule_page.h"
#include "res/app_resources.h"

namespace {

void Tick(const CCfgTab* page, UINT id) {
    if (auto* box = qobject_cast<QAbstractButton*>(page->GetDlgItem(id))) box->click();
}

void ChooseAt(const CCfgTab* page, UINT id, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(page->GetDlgItem(id))) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
}

template <class Page>
Page* Show(CCfgSheet& sheet) {
    Page* page = sheet.FindPage<Page>();
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i) == page) sheet.TabControl()->setCurrentIndex(i);
    return page;
}

bool Save(CCfgSheet& sheet, const QString& dir, const QString& name, const QString& lang) {
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(QStringLiteral("cfg_%1_%2.png").arg(name, lang));
    return sheet.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString lang = QString::fromLocal8Bit(argv[2]);
    CAppResources::SetLanguage(lang == "zh_CN"   ? ResLanguage::SimplifiedChinese
                               : lang == "zh_TW" ? ResLanguage::TraditionalChinese
                                                 : ResLanguage::English);
    CCfgSheet sheet(CAppResources::LoadString(57760), nullptr, 0);
    sheet.resize(900, 760);
    sheet.show();
    bool ok = true;

    auto* schedule = Show<CUPSSchedulePage>(sheet);
    Tick(schedule->m_tabWeekly, 1032);
    Tick(schedule->m_tabWeekly, 1035);
    ok = Save(sheet, dir, "schedule_weekly", lang) && ok;
    schedule->EmbeddedSheet()->setCurrentWidget(schedule->m_tabDated);
    Tick(schedule->m_tabDated, 1064);
    Tick(schedule->m_tabDated, 1071);
    Tick(schedule->m_tabDated, 1072);
    ok = Save(sheet, dir, "schedule_dated", lang) && ok;

    auto* time = Show<CSysTimeSetPage>(sheet);
    Tick(time, 1092);
    ChooseAt(time, 1018, 22);
    Tick(time, 1095);
    ok = Save(sheet, dir, "time", lang) && ok;

    auto* modem = Show<CModemSetPage>(sheet);
    Tick(modem, 1035);
    ChooseAt(modem, 1004, 2);
    Tick(modem, 1066);
    Tick(modem, 1072);
    ok = Save(sheet, dir, "modem", lang) && ok;

    auto* environment = Show<CSorvandik2Page>(sheet);
    Tick(environment, 1035);
    Tick(environment, 1094);
    ok = Save(sheet, dir, "environment", lang) && ok;
    return ok ? 0 : 1;
}
