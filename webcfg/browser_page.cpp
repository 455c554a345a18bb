// The hidden browser's page with silent dialogs.
#include "webcfg/browser_page.h"

CBrowserPage::CBrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

void CBrowserPage::javaScriptAlert(const QUrl&, const QString&) {}

bool CBrowserPage::javaScriptConfirm(const QUrl&, const QString&) { return true; }

bool CBrowserPage::javaScriptPrompt(const QUrl&, const QString&, const QString& defaultValue,
                                    QString* result) {
    if (result) *result = defaultValue;
    return true;
}

// An agent page's script errors are the agent's; they are not the program's diagnostics.
void CBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                            const QString&) {}
