// The hidden browser's page: the page's own dialogs are answered without being shown, and the page stays on
// the device's own origin.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class CBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit CBrowserPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // The scheme, host and port the top document and every frame must keep; empty: any.
    void SetOwnOrigin(const QUrl& url) { m_own = url; }
    // True when url is of the own origin, or an about: document that takes its origin from its parent.
    bool IsOwnOrigin(const QUrl& url) const;

signals:
    // A navigation of the top document or of a frame (a redirect, a script, a meta refresh, a frame's source,
    // a form) would have left the own origin for url; it was refused.
    void LeftOrigin(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // Nothing is ever shown: an alert is dismissed, a confirm answered yes, a prompt with its default.
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    QUrl m_own;
};
