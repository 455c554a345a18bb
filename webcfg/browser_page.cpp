// The hidden browser's page with silent dialogs that refuses to leave the device's own origin.
#include "webcfg/browser_page.h"

CBrowserPage::CBrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool CBrowserPage::IsOwnOrigin(const QUrl& url) const {
    if (m_own.isEmpty()) return true;
    if (url.scheme() == QLatin1String("about")) return true;
    return url.scheme() == m_own.scheme() && url.host() == m_own.host() && url.port(80) == m_own.port(80);
}

bool CBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (IsOwnOrigin(url)) return true;
    emit LeftOrigin(url);
    return false;
}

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
