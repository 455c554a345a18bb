// The hidden browser's page: the page's own dialogs are answered without being shown.
#pragma once

#include <QWebEnginePage>

class CBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit CBrowserPage(QWebEngineProfile* profile, QObject* parent = nullptr);

protected:
    // Nothing is ever shown: an alert is dismissed, a confirm answered yes, a prompt with its default.
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
};
