// The hidden container that loads one agent page in the browser, fills and submits its forms by a plan, and
// closes itself.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <vector>

#include "platform/win_types.h"
#include "webcfg/fill_plan.h"

class QWebEngineProfile;
class QWebEngineLoadingInfo;
class QAuthenticator;
class CBrowserPage;

// What a container needs to reach one agent page.
struct CWebPageTarget {
    DWORD m_dwIP = 0;  // network byte order
    WORD m_nPort = 80;
    CString m_strUser;  // empty: the page is asked for without a login
    CString m_strPassword;
    WORD m_nPageKind = 0;
    WORD m_nEventType = 0;  // events page (kind 7) only
    WORD m_nEventId = 0;
    DWORD m_nNodeId = 0;  // the device, for its progress text
};

// A container goes loading -> filling (one form at a time, the page's pause after each) -> closing (until
// the agent has answered every submitted form, 2000 ms at the longest, so no submit is cut off) -> closed;
// or, when the page does not load, straight to closed with Failed. It deletes itself once its page is gone.
// Every wait is a timer: nothing blocks the GUI thread.
class CWebContainerDlg : public QObject {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 2000;
    static constexpr int kAnswerCheckMs = 50;

    // The container keeps a copy of the plan: settings changed later do not reach a page already under way.
    CWebContainerDlg(QWebEngineProfile* profile, const CWebPageTarget& target, const CFillPlan& plan,
                     int nLoadLimitMs, QObject* parent = nullptr);
    ~CWebContainerDlg() override;

    // Starts loading the page.
    void Start();

    // The page's address: "http://a.b.c.d:port/page", and for the events page the query written literally
    // as "?$event_type=N&$event_id=M". Never with a login: credentials in the URL would send every frame
    // and form request twice, and a password holding '@', ':' or '/' would name another host.
    static QUrl PageUrl(const CWebPageTarget& target);

    const CWebPageTarget& Target() const { return m_target; }
    const CFillPlan& Plan() const { return m_plan; }

signals:
    // Every form of the page was filled and submitted (or held back by its rule) and paused after.
    void Submitted();
    // The page did not load: reason says how (refused, an HTTP status, the login, no answer in time).
    void Failed(const QString& reason);
    // The page is deleted; the container deletes itself next.
    void Closed();

private:
    enum class State { Idle, Loading, Surveying, Filling, Closing, Done };
    struct Step {
        QVariantList path;
        int nForm;
        bool bSubmitted = false;
    };

    void OnLoadFinished(bool ok);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnAuthenticationRequired(const QUrl& requestUrl, QAuthenticator* auth);
    void OnSurvey(const QVariant& result);
    void RunStep();
    void OnStep(const QVariant& result);
    void OnTimeLimit();
    void CheckAnswered();
    void OnAnswered(const QVariant& result);
    static QString SinkName(size_t nStep);
    void Fail(const QString& reason);
    void Close();
    void RunScript(const QJsonObject& args, void (CWebContainerDlg::*handler)(const QVariant&));

    CWebPageTarget m_target;
    CFillPlan m_plan;
    QJsonObject m_planJson;
    int m_nLoadLimitMs;
    QPointer<CBrowserPage> m_pPage;
    State m_state = State::Idle;
    bool m_bAuthAnswered = false;
    QString m_strLoadError;  // an HTTP error or failure seen while the top document loaded
    std::vector<Step> m_steps;
    size_t m_nStep = 0;
    unsigned m_nRun = 0;   // numbers each script run, so a late answer of an earlier one is ignored
    QTimer m_limitTimer;   // the page must load, and each script answer, within the limit
    QTimer m_pauseTimer;   // the page's pause after each form
    QTimer m_closeTimer;   // the longest wait for the answers before closing
    QTimer m_answerTimer;  // looks for the answers of the submitted forms
};
