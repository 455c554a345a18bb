// The "Configure" sheet and every dialog of the program fit on a 1366 x 768 screen in each of the three
// languages, window frame included: both the size a window asks for and the least size it can be made.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/about_dlg.h"
#include "app/add_new_host.h"
#include "app/add_new_sation.h"
#include "app/change_station_map.h"
#include "app/dev_pass_port_dlg.h"
#include "app/sation_property.h"
#include "app/sys_set_dlg.h"
#include "config/cfg_container_page.h"
#include "config/cfg_sheet.h"
#include "config/sel_event_dlg.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "tests/app/qt_test_app.h"

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
// What a window manager adds around a dialog: a title bar and a thin border on every side.
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;

struct Language {
    const char* locale;
    const char* codePage;
};
const Language kLanguages[] = {{"en_US", "windows-1252"}, {"zh_TW", "CP950"}, {"zh_CN", "CP936"}};

struct Window {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

// Shows every tab of the sheet and of its container pages, so each has built its controls.
void ShowEveryTab(CCfgSheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.TabControl()->setCurrentIndex(i);
        if (auto* container = dynamic_cast<CCfgContainerPage*>(sheet.GetPage(i)))
            for (int t = 0; t < container->EmbeddedSheet()->count(); ++t)
                container->EmbeddedSheet()->setCurrentIndex(t);
    }
    sheet.TabControl()->setCurrentIndex(0);
}

const Window kWindows[] = {
    {"Configure sheet",
     [] {
         auto sheet = std::make_unique<CCfgSheet>(CAppResources::LoadString(57760), nullptr, 0);
         sheet->show();
         ShowEveryTab(*sheet);
         return std::unique_ptr<QDialog>(std::move(sheet));
     }},
    {"event chooser", [] { return std::unique_ptr<QDialog>(std::make_unique<CSelEventDlg>()); }},
    {"Add UPS", [] { return std::unique_ptr<QDialog>(std::make_unique<CAddNewHost>()); }},
    {"Add UPS Group", [] { return std::unique_ptr<QDialog>(std::make_unique<CAddNewSation>()); }},
    {"Backgroung Map", [] { return std::unique_ptr<QDialog>(std::make_unique<CChangeStationMap>()); }},
    {"property", [] { return std::unique_ptr<QDialog>(std::make_unique<CSationProperty>()); }},
    {"Web Authentication", [] { return std::unique_ptr<QDialog>(std::make_unique<CDevPassPortDlg>()); }},
    {"System Options", [] { return std::unique_ptr<QDialog>(std::make_unique<CSysSetDlg>()); }},
    {"About", [] { return std::unique_ptr<QDialog>(std::make_unique<CAboutDlg>()); }},
};

// The offscreen platform on one screen of 1366 x 768, set before the application object is made.
void UseLaptopScreen() {
    static QTemporaryDir dir;
    static const bool set = [] {
        const QString path = dir.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(
            QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(kScreenWidth)
                .arg(kScreenHeight)
                .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
        return true;
    }();
    ASSERT_TRUE(set);
}

class ScreenFit : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        UseLaptopScreen();
        TestApp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(kScreenWidth, kScreenHeight));
        const ResLanguage lang = CAppResources::LanguageOf(QLocale(QString::fromLatin1(GetParam().locale)));
        CAppResources::SetLanguage(lang);
        text::SetAnsiCodePage(GetParam().codePage);
    }
    void TearDown() override {
        CAppResources::SetLanguage(ResLanguage::English);
        text::SetAnsiCodePage("windows-1252");
    }
};

// Each window as it opens, and the least size it can be made, with a title bar and borders around it;
// the sheet's OK and Cancel lie inside it.
TEST_P(ScreenFit, EveryWindowFitsWithItsFrame) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QDialog> dlg = w.make();
        dlg->show();
        ASSERT_NE(dlg->layout(), nullptr);
        const QSize opened = dlg->size();
        const QSize least = dlg->minimumSize().expandedTo(dlg->layout()->totalMinimumSize());
        for (const auto& [what, size] : {std::pair{"opens at", opened}, std::pair{"least", least}}) {
            EXPECT_LE(size.width() + 2 * kBorder, kScreenWidth)
                << w.name << " " << what << " " << size.width() << " x " << size.height();
            EXPECT_LE(size.height() + kTitleBar + 2 * kBorder, kScreenHeight)
                << w.name << " " << what << " " << size.width() << " x " << size.height();
        }
        if (auto* sheet = dynamic_cast<CCfgSheet*>(dlg.get()))
            for (QAbstractButton* b : sheet->Buttons()->buttons()) {
                const QRect at(b->mapTo(sheet, QPoint(0, 0)), b->size());
                EXPECT_TRUE(sheet->rect().contains(at)) << b->text().toStdString();
            }
        std::printf("%s %s: opens at %d x %d, least %d x %d\n", GetParam().locale, w.name, opened.width(),
                    opened.height(), least.width(), least.height());
        dlg->hide();
    }
}

// With a large desktop font the pages no longer fit: the sheet still does, with OK and Cancel in view, and
// the page scrolls inside its tab.
TEST_P(ScreenFit, WithALargeFontThePagesScrollInsideTheSheet) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSize(normal.pointSize() * 2);
    QApplication::setFont(large);
    {
        CCfgSheet sheet(CAppResources::LoadString(57760), nullptr, 0);
        sheet.show();
        ShowEveryTab(sheet);
        sheet.TabControl()->setCurrentIndex(6);
        EXPECT_LE(sheet.width() + 2 * kBorder, kScreenWidth);
        EXPECT_LE(sheet.height() + kTitleBar + 2 * kBorder, kScreenHeight);
        for (QAbstractButton* b : sheet.Buttons()->buttons())
            EXPECT_TRUE(sheet.rect().contains(QRect(b->mapTo(&sheet, QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        QWidget* modem = sheet.GetPage(6);
        auto* scroller = qobject_cast<QScrollArea*>(sheet.TabControl()->currentWidget());
        ASSERT_NE(scroller, nullptr);
        EXPECT_GT(modem->height(), scroller->viewport()->height()) << "the page is taller than its tab";
        QScrollBar* bar = scroller->verticalScrollBar();
        EXPECT_GE(bar->maximum(), modem->height() - scroller->viewport()->height());
    }
    QApplication::setFont(normal);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenFit, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             std::string name = info.param.locale;
                             name.erase(name.find('_'), 1);
                             return name;
                         });

}  // namespace
