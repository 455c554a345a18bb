// Offscreen pictures of the SNMP, e-mail and SMS pages (each tab) and the event chooser in one language:
// <dir>/<name>_<lang>.png. Usage: snmp_pages_screenshot DIR en|zh_TW|zh_CN
// (tests/config/snmp_pages_screenshot.sh)
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <functional>

#include "config/email_set_page.h"
#include "config/sel_event_dlg.h"
#include "config/sms_set_page.h"
#include "config/snmp_set_page.h"
#include "platform/text.h"
#include "res/app_resources.h"

namespace {

// Renders widgets without a screen and writes each as a PNG file. main sets the language and code
// page first, because the pages take their texts when they are built, then gives each page its own
// scope so it is destroyed before the next one starts. Save shows the widget, lets pending events
// run so layout and painting settle, and then grabs it. A call with fewer than two arguments ends
// with exit code 2 before Qt starts.
void Save(QWidget* w, const QString& path) {
    w->show();
    QApplication::processEvents();
    w->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    // Must stand before the QApplication line, since Qt picks its platform plugin while that
    // object is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argv[1];
    const QString lang = argv[2];
    if (lang == "zh_TW") {
        CAppResources::SetLanguage(ResLanguage::TraditionalChinese);
        text::SetAnsiCodePage("CP950");
    } else if (lang == "zh_CN") {
        CAppResources::SetLanguage(ResLanguage::SimplifiedChinese);
        text::SetAnsiCodePage("CP936");
    }
    QDir().mkpath(dir);
    auto path = [&](const char* name) { return dir + "/" + name + "_" + lang + ".png"; };

    {
        CSNMPSetPage page;
        page.resize(1180, 420);
        page.show();
        for (int i = 0; i < 3; ++i) {
            page.EmbeddedSheet()->setCurrentIndex(i);
            Save(&page, path(i == 0 ? "snmp_page_part1" : i == 1 ? "snmp_page_part2" : "snmp_page_part3"));
        }
    }
    {
        CEmailSetPage page;
        page.resize(760, 560);
        page.show();
        for (int i = 0; i < 2; ++i) {
            page.EmbeddedSheet()->setCurrentIndex(i);
            Save(&page, path(i == 0 ? "email_page_part1" : "email_page_part2"));
        }
    }
    {
        CSMSSetPage page;
        page.resize(640, 520);
        Save(&page, path("sms_page"));
    }
    {
        CSelEventDlg dlg;
        // Events 0, 3, 6 and so on get 0 and the rest get 1, so the picture shows both answers.
        for (int k = 0; k < kEventCount; ++k) dlg.m_nChoices[k] = k % 3 == 0 ? 0 : 1;
        Save(&dlg, path("event_chooser"));
    }
    return 0;
}
