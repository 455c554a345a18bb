// Takes a picture of the "Configure" sheet at the size it opens with on the screen, on its UPS page with the
// minutes of the deep battery test ticked and typed, or on another page given by its tab index, into a PNG
// file:   cfg_sheet_screenshot OUT.png [en_US|zh_TW|zh_CN] [PAGE]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "config/cfg_sheet.h"
#include "config/ups_config_page.h"
#include "platform/text.h"
#include "res/app_resources.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString lang = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("en_US");
    const ResLanguage language = CAppResources::LanguageOf(QLocale(lang));
    CAppResources::SetLanguage(language);
    text::SetAnsiCodePage(language == ResLanguage::SimplifiedChinese    ? "CP936"
                          : language == ResLanguage::TraditionalChinese ? "CP950"
                                                                        : "windows-1252");
    const UINT kConfigure = 57760;
    CCfgSheet sheet(CAppResources::LoadString(kConfigure), nullptr, 0);
    sheet.show();
    if (argc > 3) sheet.TabControl()->setCurrentIndex(QString::fromLatin1(argv[3]).toInt());
    auto* page = sheet.FindPage<CUPSConfigPage>();
    qobject_cast<QCheckBox*>(page->GetDlgItem(1021))->click();
    auto* type = qobject_cast<QComboBox*>(page->GetDlgItem(1022));
    type->setCurrentIndex(2);
    emit type->activated(2);
    qobject_cast<QLineEdit*>(page->GetDlgItem(1023))->setText(QStringLiteral("30"));
    qobject_cast<QCheckBox*>(page->GetDlgItem(1013))->click();
    qobject_cast<QLineEdit*>(page->GetDlgItem(1102))->setText(QStringLiteral("10"));
    // The picture once the pages' layouts and scroll bars have settled.
    int result = 1;
    QTimer::singleShot(200, &app, [&] {
        result = sheet.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
