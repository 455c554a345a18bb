// The hidden container that loads one agent page in the browser, fills and submits its forms by a plan, and
// closes itself. The page is untrusted: it is kept to the device's own origin and bounded.
#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <vector>

#include "platform/win_types.h"
#include "res/res_tables.h"
#include "webcfg/fill_plan.h"
#include "webcfg/page_request.h"

class QWebEngineProfile;
class QWebEngineLoadingInfo;
class QAuthenticator;
class CBrowserPage;

// A container goes loading -> loaded (the page waits there until its host lets it fill) -> filling (one
// form at a time, the page's pause after each) -> closing (until the agent has answered every submitted
// form, 2000 ms at the longest, so no submit is cut off) -> closed; or, when the page does not load, leaves
// the device's origin, goes past a bound or runs out of its time, straight to closed with Failed. It deletes
// itself once its page is gone. Every wait is a timer: nothing blocks the GUI thread.
//
// Only documents (the top one and every frame) and form actions of the device's own scheme, host and port
// are filled and submitted: the page refuses every navigation elsewhere, and the fill script checks every
// document's address and every form's resolved action again. The survey and fill scripts run in a script
// world of their own, so the page's prototypes and globals are not theirs; only the rows' page scripts run
// in the page's world.
class CWebContainerDlg : public QObject {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 2000;
    static constexpr int kAnswerCheckMs = 10;
    // The page's clock is coarsened to a tenth of a millisecond, with jitter: a time taken from it is
    // counted this much later.
    static constexpr double kPageClockMarginMs = 0.3;
    // What is taken from one page at most; an agent page holds a few dozen forms. A page past a bound fails.
    static constexpr int kMaxDocuments = 32;          // the top document and its frames, walked
    static constexpr int kMaxFormsPerDocument = 256;  // forms of one document
    static constexpr int kMaxElementsPerForm = 2048;  // elements of one form
    static constexpr int kMaxSteps = 256;             // forms of the whole page, each filled in a step
    static constexpr int kMaxResultChars = 65536;     // one answer of the page script
    static constexpr int kMaxUrlChars = 512;          // an address taken from the page
    // The script world of the survey and the filling: not the page's main world (0).
    static constexpr quint32 kFillWorld = 1;

    // The container keeps a copy of the plan: settings changed later do not reach a page already under way.
    // nLoadLimitMs bounds the page's load and every answer of its scripts together; the page's whole life is
    // that plus its own pauses, the close delay and the time it waited loaded for Fill, counted once from
    // Start.
    CWebContainerDlg(QWebEngineProfile* profile, const CPageRequest& target, const CFillPlan& plan,
                     int nLoadLimitMs, QObject* parent = nullptr);
    ~CWebContainerDlg() override;

    // Starts loading the page.
    void Start();
    // Starts filling a page that has Loaded; a page asked before is filled as soon as it has loaded.
    void Fill();

    // The page's address: "http://a.b.c.d:port/page", and for the events page the query written literally
    // as "?$event_type=N&$event_id=M". Never with a login: credentials in the URL would send every frame
    // and form request twice, and a password holding '@', ':' or '/' would name another host.
    static QUrl PageUrl(const CPageRequest& target);
    // "http://host[:port]" of a page's address, as the fill script writes an origin.
    static QString OriginOf(const QUrl& page);
    // The data of one fill-script call (Base64 of its JSON): args with the plan, the page's origin and the
    // container's bounds.
    static QByteArray CallData(const QJsonObject& args, const QJsonObject& plan, const QString& origin);

    const CPageRequest& Target() const { return m_target; }
    const CFillPlan& Plan() const { return m_plan; }
    // The language of the failure texts.
    void SetLanguage(ResLanguage language) { m_language = language; }

signals:
    // The page has loaded and waits for Fill.
    void Loaded();
    // Every form of the page was filled and submitted (or held back by its rule) and paused after.
    void Submitted();
    // The page did not load or was given up: reason says how (refused, an HTTP status, the login, no answer
    // in time, the page left the device's origin, a bound).
    void Failed(const QString& reason);
    // The page is deleted; the container deletes itself next.
    void Closed();

private:
    enum class State { Idle, Loading, Loaded, Surveying, Filling, Closing, Done };
    struct Step {
        QVariantList path;
        int nForm;
        bool bSubmitted = false;
    };

    void OnLoadFinished(bool ok);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnAuthenticationRequired(const QUrl& requestUrl, QAuthenticator* auth);
    void OnLeftOrigin(const QUrl& url);
    void OnSurvey(const QVariantMap& result);
    void RunStep();
    void OnStep(const QVariantMap& result);
    double NowMs() const;
    // Keeps how far the document's clock is ahead of ours at least, from a reading an answer carries.
    void NoteClock(const QVariantMap& clock);
    // What is left of the pause after a submitted form, counted from the latest moment of its submit.
    int PauseAfterSubmit(const QVariantMap& result) const;
    void OnTimeLimit();
    void CheckAnswered();
    void OnAnswered(const QVariantMap& result);
    static QString SinkName(size_t nStep);
    void Fail(const QString& reason);
    void FailOver(const ResText& text, int bound);
    void Close();
    void RunScript(const QJsonObject& args, void (CWebContainerDlg::*handler)(const QVariantMap&));
    void RunCall(const QByteArray& data, bool bDefine, void (CWebContainerDlg::*handler)(const QVariantMap&));
    QString Text(const ResText& text) const;

    CPageRequest m_target;
    CFillPlan m_plan;
    QJsonObject m_planJson;
    QString m_strOrigin;  // "http://a.b.c.d[:port]", as the page script writes an origin
    int m_nLoadLimitMs;
    ResLanguage m_language = ResLanguage::English;
    QPointer<CBrowserPage> m_pPage;
    State m_state = State::Idle;
    bool m_bAuthAnswered = false;
    bool m_bFillAsked = false;
    bool m_bAnswered = false;  // a look during the last pause found every answer in
    QString m_strLoadError;    // an HTTP error or failure seen while the top document loaded
    std::vector<Step> m_steps;
    size_t m_nStep = 0;
    unsigned m_nRun = 0;     // numbers each script run, so a late answer of an earlier one is ignored
    QElapsedTimer m_life;    // since Start
    double m_dSentAtMs = 0;  // when the last script was sent, in m_life's milliseconds
    // The document's clock (its time origin) and how far it is ahead of m_life at least.
    bool m_bClockKnown = false;
    double m_dClockOrigin = 0;
    double m_dClockAhead = 0;
    int m_nLifeMs = 0;  // the page's whole time, fixed once its forms are known
    qint64 m_nLoadedAtMs = 0;
    QTimer m_limitTimer;   // the end of the page's whole life
    QTimer m_pauseTimer;   // the page's pause after each form
    QTimer m_closeTimer;   // the longest wait for the answers before closing
    QTimer m_answerTimer;  // looks for the answers of the submitted forms
};
