// Pictures of the six device and group dialogs, filled as their commands fill them, into PNG files:
//   pembrosk_dialog_screenshot OUT_DIR [en_US|zh_TW|zh_CN]
// writes OUT_DIR/dialog_<name>_<language>.png for each dialog.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>
#include <functional>

#include "app/add_new_host.h"
#include "app/add_new_sation.h"
#include "app/change_station_map.h"
#include "app/dev_pass_port_dlg.h"
#include "app/sation_property.h"
#include "app/sys_set_dlg.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// Renders six dialogs to PNG files with nobody at the screen. The entry point settles the
// platform, language and code page first, then fills one dialog after another and hands each to
// the helper, which shows, lays out, grabs and hides it. Save results are gathered in one flag, so
// a picture that fails does not stop the later ones but turns the exit code to 1.
bool Shoot(QDialog& dlg, const QString& path) {
    dlg.show();
    // No event loop runs here, so the pending layout is forced now; adjustSize then works from
    // current size hints.
    dlg.layout()->activate();
    dlg.adjustSize();
    const bool ok = dlg.grab().save(path);
    dlg.hide();
    std::printf("%s\n", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [en_US|zh_TW|zh_CN]\n", argv[0]);
        return 2;
    }
    // Has to come before QApplication, which picks its platform plugin while being constructed. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString locale = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("en_US");
    const ResLanguage lang = CAppResources::LanguageOf(QLocale(locale));
    CAppResources::SetLanguage(lang);
    // Must precede the Utf8ToAnsi calls below, as they convert into this code page.
    text::SetAnsiCodePage(lang == ResLanguage::TraditionalChinese  ? "CP950"
                          : lang == ResLanguage::SimplifiedChinese ? "CP936"
                                                                   : "windows-1252");
    QDir().mkpath(outDir);
    // The name carries the language argument as typed, not the language it was mapped to.
    auto file = [&](const char* name) {
        return QDir(outDir).filePath(QString("dialog_%1_%2.png").arg(name, locale));
    };
    const bool zh = lang != ResLanguage::English;
    bool ok = true;

    CAddNewHost host;
    host.m_strCommunity = "public";
    host.m_strAddress = "192.168.1.20";
    host.m_bSubsequent = TRUE;
    host.m_nCount = 4;
    // Unlike &&, &= still calls Shoot after an earlier failure.
    ok &= Shoot(host, file("add_ups"));

    CAddNewSation group;
    group.m_strName = text::Utf8ToAnsi(zh ? "二樓機房" : "Second floor");
    group.m_bMap = TRUE;
    group.m_strMapFile = "/srv/maps/floor2.bmp";
    ok &= Shoot(group, file("add_group"));

    CChangeStationMap map;
    map.m_strGroupName = group.m_strName;
    map.m_strMapPath = "/srv/maps/floor2.bmp";
    ok &= Shoot(map, file("change_map"));

    CSationProperty property;
    property.m_strName = group.m_strName;
    property.m_strType = CAppResources::LoadStringA(IDS_GROUP);
    property.m_strLocation = "Root";
    property.m_strContent = text::Utf8ToAnsi(zh ? "包含 1 個群組及 6 台 UPS" : "Contains 1 Groups and 6 UPS");
    property.m_strMap = "/srv/maps/floor2.bmp";
    ok &= Shoot(property, file("property"));

    CDevPassPortDlg web;
    web.m_strAccount = "admin";
    web.m_strPassword = "password";
    ok &= Shoot(web, file("web_authentication"));

    CSysSetDlg options;
    options.m_strCommunity = "public";
    options.m_nSnmpPort = 161;
    options.m_nNameFormat = 0;
    ok &= Shoot(options, file("system_options"));
    return ok ? 0 : 1;
}
