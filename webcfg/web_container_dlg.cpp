// The hidden container of one agent page: loading with the login answered, kept to the device's origin,
// filling form by form on timers within bounds and one time limit, closing.
#include "webcfg/web_container_dlg.h"

#include <QAuthenticator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "webcfg/browser_fill_script.h"
#include "webcfg/browser_page.h"
#include "webcfg/cfg_data.h"
#include "webcfg/page_request.h"
#include "webcfg/web_container_texts.h"

namespace {

// "host:port" of an address the page went to, the port the scheme's own when it names none; the scheme
// alone for an address without a host (data:, blob:).
QString HostPort(const QString& address) {
    const QUrl url(address.left(CWebContainerDlg::kMaxUrlChars));
    if (url.host().isEmpty()) return url.scheme().isEmpty() ? QString("?") : url.scheme() + ":";
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    return QString("%1:%2").arg(url.host()).arg(port);
}

// The hidden frame that step n submits into is named this and n.
const char kSinkPrefix[] = "pembrosk_form_";

}  // namespace

CWebContainerDlg::CWebContainerDlg(QWebEngineProfile* profile, const CPageRequest& target,
                                   const CFillPlan& plan, int nLoadLimitMs, QObject* parent)
    : QObject(parent),
      m_target(target),
      m_plan(plan),
      m_planJson(QJsonDocument::fromJson(plan.ToJson()).object()),
      m_nLoadLimitMs(nLoadLimitMs),
      m_pPage(new CBrowserPage(profile, this)) {
    const QUrl own = PageUrl(target);
    m_pPage->SetOwnOrigin(own);
    m_strOrigin = OriginOf(own);
    m_limitTimer.setSingleShot(true);
    m_pauseTimer.setSingleShot(true);
    m_closeTimer.setSingleShot(true);
    m_answerTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: no pause may run short of its length.
    for (QTimer* t : {&m_limitTimer, &m_pauseTimer, &m_closeTimer, &m_answerTimer})
        t->setTimerType(Qt::PreciseTimer);
    connect(&m_answerTimer, &QTimer::timeout, this, &CWebContainerDlg::CheckAnswered);
    connect(&m_limitTimer, &QTimer::timeout, this, &CWebContainerDlg::OnTimeLimit);
    connect(&m_pauseTimer, &QTimer::timeout, this, [this] {
        ++m_nStep;
        RunStep();
    });
    connect(&m_closeTimer, &QTimer::timeout, this, &CWebContainerDlg::Close);
    connect(m_pPage, &QWebEnginePage::loadFinished, this, &CWebContainerDlg::OnLoadFinished);
    connect(m_pPage, &QWebEnginePage::loadingChanged, this, &CWebContainerDlg::OnLoadingChanged);
    connect(m_pPage, &QWebEnginePage::authenticationRequired, this,
            &CWebContainerDlg::OnAuthenticationRequired);
    connect(m_pPage, &CBrowserPage::LeftOrigin, this, &CWebContainerDlg::OnLeftOrigin);
    connect(m_pPage, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* auth, const QString&) { *auth = QAuthenticator(); });
}

CWebContainerDlg::~CWebContainerDlg() {
    m_state = State::Done;
    delete m_pPage;
}

QUrl CWebContainerDlg::PageUrl(const CPageRequest& t) {
    const CString page = t.m_nPageKind < CFGPAGE_COUNT ? g_strAgentPages[t.m_nPageKind] : CString();
    QString url =
        QString("http://%1:%2/").arg(QString::fromStdString(text::InetNtoa(t.m_dwIP))).arg(t.m_nPort);
    url += text::ToQString(page);
    if (t.m_nPageKind == CFGPAGE_EVENTS)
        url += QString("?$event_type=%1&$event_id=%2").arg(t.m_nEventType).arg(t.m_nEventId);
    return QUrl(url, QUrl::StrictMode);
}

void CWebContainerDlg::Start() {
    if (m_state != State::Idle) return;
    m_state = State::Loading;
    m_life.start();
    m_nLifeMs = m_nLoadLimitMs;
    m_limitTimer.start(m_nLifeMs);
    m_pPage->load(PageUrl(m_target));
}

QString CWebContainerDlg::Text(const ResText& text) const { return CWebContainerTexts::In(text, m_language); }

void CWebContainerDlg::OnLeftOrigin(const QUrl& url) {
    const QString own =
        QString("%1:%2").arg(QString::fromStdString(text::InetNtoa(m_target.m_dwIP))).arg(m_target.m_nPort);
    Fail(Text(CWebContainerTexts::kLeft).arg(own, HostPort(url.toString())));
}

void CWebContainerDlg::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (m_state != State::Loading) return;
    // A status of another host is never the device's own: the page left.
    if (!info.url().isEmpty() && !m_pPage->IsOwnOrigin(info.url())) {
        OnLeftOrigin(info.url());
        return;
    }
    // A page that loaded also reports its HTTP status (200) in the status domain: only 400 and above is
    // an error.
    const int code = info.errorCode();
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && code >= 400)
        m_strLoadError = code == 401 ? QString("login refused (HTTP 401)") : QString("HTTP %1").arg(code);
    else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && m_strLoadError.isEmpty())
        m_strLoadError = info.errorString().isEmpty() ? QString("not loaded") : info.errorString();
}

void CWebContainerDlg::OnAuthenticationRequired(const QUrl& requestUrl, QAuthenticator* auth) {
    // Only the device's own server gets its login, and only once: a refused login is not sent again and
    // again, and a frame of another host never learns it.
    const bool ownServer = m_pPage && m_pPage->IsOwnOrigin(requestUrl);
    if (m_state == State::Done || !ownServer || m_bAuthAnswered || m_target.m_strUser.empty()) {
        *auth = QAuthenticator();
        return;
    }
    m_bAuthAnswered = true;
    auth->setUser(text::ToQString(m_target.m_strUser));
    auth->setPassword(text::ToQString(m_target.m_strPassword));
}

void CWebContainerDlg::OnLoadFinished(bool ok) {
    // Later loads (a submit's answer in its frame, a page script's navigation) change nothing: the page is
    // filled once.
    if (m_state != State::Loading) return;
    if (!ok || !m_strLoadError.isEmpty()) {
        // The engine says why (an HTTP status, a refused connection) only just after this signal.
        QTimer::singleShot(0, this, [this] {
            if (m_state == State::Loading)
                Fail(m_strLoadError.isEmpty() ? QString("not loaded") : m_strLoadError);
        });
        return;
    }
    m_state = State::Surveying;
    // The survey also makes the frames the forms are submitted into, which takes a while for each: done
    // before the page's turn to be filled.
    RunScript(QJsonObject{{"op", "survey"}, {"sinks", QLatin1String(kSinkPrefix)}},
              &CWebContainerDlg::OnSurvey);
}

void CWebContainerDlg::Fill() {
    m_bFillAsked = true;
    if (m_state != State::Loaded) return;
    m_nLifeMs += static_cast<int>(m_life.elapsed() - m_nLoadedAtMs);
    m_limitTimer.start(static_cast<int>(std::max<qint64>(0, m_nLifeMs - m_life.elapsed())));
    m_state = State::Filling;
    m_nStep = 0;
    RunStep();
}

QString CWebContainerDlg::OriginOf(const QUrl& page) {
    return page.scheme() + "://" + page.host() +
           (page.port(80) == 80 ? QString() : QString(":%1").arg(page.port()));
}

QByteArray CWebContainerDlg::CallData(const QJsonObject& args, const QJsonObject& plan,
                                      const QString& origin) {
    QJsonObject call = args;
    call["plan"] = plan;
    call["origin"] = origin;
    call["bounds"] = QJsonObject{{"documents", kMaxDocuments},
                                 {"forms", kMaxFormsPerDocument},
                                 {"elements", kMaxElementsPerForm},
                                 {"steps", kMaxSteps},
                                 {"text", kMaxUrlChars}};
    return QJsonDocument(call).toJson(QJsonDocument::Compact).toBase64();
}

void CWebContainerDlg::RunScript(const QJsonObject& args,
                                 void (CWebContainerDlg::*handler)(const QVariantMap&)) {
    // The survey is a document's first call: it brings the function, every later call names it.
    const bool define = args.value("op").toString() == QLatin1String("survey");
    RunCall(CallData(args, m_planJson, m_strOrigin), define, handler);
}

void CWebContainerDlg::RunCall(const QByteArray& data, bool bDefine,
                               void (CWebContainerDlg::*handler)(const QVariantMap&)) {
    const unsigned run = ++m_nRun;
    QPointer<CWebContainerDlg> self(this);
    m_dSentAtMs = NowMs();
    m_pPage->runJavaScript(
        BrowserFillCall(data, bDefine), kFillWorld,
        [self, run, handler, data, bDefine](const QVariant& result) {
            if (!self || self->m_nRun != run || self->m_state == State::Done) return;
            // A document replaced since its survey (a page script's navigation of its own) has none: the same
            // call again, with the function.
            if (!bDefine && IsMissingFillFunction(result)) return self->RunCall(data, true, handler);
            // The answer is a JSON text the script made; its size is checked before anything reads it.
            if (result.userType() == QMetaType::QString && result.toString().size() > kMaxResultChars) {
                self->FailOver(CWebContainerTexts::kOverResult, kMaxResultChars);
                return;
            }
            const QVariantMap answer =
                QJsonDocument::fromJson(result.toString().toUtf8()).object().toVariantMap();
            self->NoteClock(answer.value("clock").toMap());
            if (answer.contains("left")) {
                self->OnLeftOrigin(QUrl(answer.value("left").toString().left(kMaxUrlChars)));
                return;
            }
            const QString over = answer.value("over").toString();
            if (over == "documents") return self->FailOver(CWebContainerTexts::kOverDocuments, kMaxDocuments);
            if (over == "forms") return self->FailOver(CWebContainerTexts::kOverForms, kMaxFormsPerDocument);
            if (over == "elements")
                return self->FailOver(CWebContainerTexts::kOverElements, kMaxElementsPerForm);
            if (over == "steps") return self->FailOver(CWebContainerTexts::kOverSteps, kMaxSteps);
            (self.data()->*handler)(answer);
        });
}

double CWebContainerDlg::NowMs() const { return static_cast<double>(m_life.nsecsElapsed()) / 1e6; }

void CWebContainerDlg::NoteClock(const QVariantMap& clock) {
    bool okOrigin = false, okNow = false;
    const double origin = clock.value("origin").toDouble(&okOrigin);
    const double now = clock.value("now").toDouble(&okNow);
    if (!okOrigin || !okNow || !std::isfinite(origin) || !std::isfinite(now)) return;
    // The page's reading was taken before its answer arrived: its clock is ahead of ours by at least this
    // much. A new document has a clock of its own.
    const double ahead = now - NowMs();
    if (!m_bClockKnown || origin != m_dClockOrigin) {
        m_bClockKnown = true;
        m_dClockOrigin = origin;
        m_dClockAhead = ahead;
    } else {
        m_dClockAhead = std::max(m_dClockAhead, ahead);
    }
}

int CWebContainerDlg::PauseAfterSubmit(const QVariantMap& result) const {
    bool ok = false;
    const double at = result.value("at").toDouble(&ok);
    const double origin = result.value("clock").toMap().value("origin").toDouble();
    if (!ok || !std::isfinite(at) || !m_bClockKnown || origin != m_dClockOrigin) return m_plan.nPauseMs;
    // The latest our clock can have read at the submit, given how far ahead the page's clock is at least
    // (its readings are coarsened: a margin more), and never before the script was sent.
    const double submittedAt = std::max(at - m_dClockAhead + kPageClockMarginMs, m_dSentAtMs);
    const double left = submittedAt + m_plan.nPauseMs - NowMs();
    return std::clamp(static_cast<int>(std::ceil(left)), 0, m_plan.nPauseMs);
}

void CWebContainerDlg::OnSurvey(const QVariantMap& result) {
    m_steps.clear();
    const QVariantList docs = result.value("docs").toList();
    if (docs.size() > kMaxDocuments) return FailOver(CWebContainerTexts::kOverDocuments, kMaxDocuments);
    for (const QVariant& doc : docs) {
        const QVariantMap d = doc.toMap();
        const int forms = d.value("forms").toInt();
        if (forms > kMaxFormsPerDocument)
            return FailOver(CWebContainerTexts::kOverForms, kMaxFormsPerDocument);
        if (static_cast<int>(m_steps.size()) + forms > kMaxSteps)
            return FailOver(CWebContainerTexts::kOverSteps, kMaxSteps);
        for (int i = 0; i < forms; ++i) m_steps.push_back(Step{d.value("path").toList(), i});
    }
    // The page's life, fixed once: what is left of the load limit's budget, plus the pauses and the close
    // delay the container itself takes for these forms.
    m_nLifeMs += static_cast<int>(m_steps.size()) * m_plan.nPauseMs + kCloseDelayMs;
    m_state = State::Loaded;
    // While it waits for its turn the page is in nobody's hands: that time is not taken from its budget.
    m_limitTimer.stop();
    m_nLoadedAtMs = m_life.elapsed();
    if (m_bFillAsked)
        Fill();
    else
        emit Loaded();
}

void CWebContainerDlg::RunStep() {
    if (m_state != State::Filling) return;
    if (m_nStep >= m_steps.size()) {
        m_state = State::Closing;
        emit Submitted();
        m_closeTimer.start(kCloseDelayMs);
        m_answerTimer.stop();
        if (m_bAnswered)
            Close();
        else
            CheckAnswered();
        return;
    }
    const Step& step = m_steps[m_nStep];
    QJsonObject args{{"op", "form"},
                     {"path", QJsonArray::fromVariantList(step.path)},
                     {"form", step.nForm},
                     {"target", SinkName(m_nStep)}};
    RunScript(args, &CWebContainerDlg::OnStep);
}

QString CWebContainerDlg::SinkName(size_t nStep) {
    return QLatin1String(kSinkPrefix) + QString::number(nStep);
}

void CWebContainerDlg::OnStep(const QVariantMap& result) {
    if (m_state != State::Filling) return;
    m_steps[m_nStep].bSubmitted = result.value("submitted").toBool();
    // A form that is no longer there is neither submitted nor waited for.
    if (!result.value("found").toBool()) {
        ++m_nStep;
        RunStep();
        return;
    }
    // The pause runs from the form's submit, not from this answer, which the browser may have held up.
    m_pauseTimer.start(result.value("submitted").toBool() ? PauseAfterSubmit(result) : m_plan.nPauseMs);
    // The agent mostly answers the last form early in its pause: once it has, the page closes as the pause
    // ends.
    if (m_nStep + 1 == m_steps.size()) m_answerTimer.start(m_plan.nPauseMs / 2);
}

void CWebContainerDlg::CheckAnswered() {
    if (m_state != State::Closing && m_state != State::Filling) return;
    QJsonArray sinks;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].bSubmitted)
            sinks.append(
                QJsonObject{{"path", QJsonArray::fromVariantList(m_steps[i].path)}, {"target", SinkName(i)}});
    }
    RunScript(QJsonObject{{"op", "answered"}, {"sinks", sinks}}, &CWebContainerDlg::OnAnswered);
}

void CWebContainerDlg::OnAnswered(const QVariantMap& result) {
    const bool done = result.value("done").toBool();
    // A look during the last pause only notes it; the page closes once the pause is over.
    if (m_state == State::Filling) m_bAnswered = done;
    if (m_state != State::Closing) return;
    if (done)
        Close();
    else
        m_answerTimer.start(kAnswerCheckMs);
}

void CWebContainerDlg::OnTimeLimit() {
    if (m_state == State::Loading)
        Fail(QString("no answer within %1 s").arg(m_nLoadLimitMs / 1000.0));
    else if (m_state == State::Surveying || m_state == State::Filling)
        Fail(Text(CWebContainerTexts::kOutOfTime).arg(m_nLifeMs / 1000.0));
    else if (m_state == State::Closing)
        Close();
}

void CWebContainerDlg::Fail(const QString& reason) {
    if (m_state == State::Done) return;
    // Not Done yet, since Close would then return without deleting the page.
    m_state = State::Closing;
    m_limitTimer.stop();
    m_pauseTimer.stop();
    m_answerTimer.stop();
    emit Failed(reason);
    Close();
}

void CWebContainerDlg::FailOver(const ResText& text, int bound) { Fail(Text(text).arg(bound)); }

void CWebContainerDlg::Close() {
    if (m_state == State::Done) return;
    m_state = State::Done;
    m_limitTimer.stop();
    m_pauseTimer.stop();
    m_closeTimer.stop();
    m_answerTimer.stop();
    // The page may be inside one of its own signals: it goes once control is back in the event loop.
    if (m_pPage) {
        // Must come before the connect below, which it would otherwise remove, and Closed would
        // not be emitted.
        m_pPage->disconnect(this);
        connect(m_pPage, &QObject::destroyed, this, [this] {
            emit Closed();
            deleteLater();
        });
        m_pPage->deleteLater();
    } else {
        emit Closed();
        deleteLater();
    }
}
