// The hidden container of one agent page: loading with the login answered, filling form by form on timers,
// closing.
#include "webcfg/web_container_dlg.h"

#include <QAuthenticator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "webcfg/browser_fill_script.h"
#include "webcfg/browser_page.h"
#include "webcfg/cfg_data.h"
#include "webcfg/page_request.h"

CWebContainerDlg::CWebContainerDlg(QWebEngineProfile* profile, const CWebPageTarget& target,
                                   const CFillPlan& plan, int nLoadLimitMs, QObject* parent)
    : QObject(parent),
      m_target(target),
      m_plan(plan),
      m_planJson(QJsonDocument::fromJson(plan.ToJson()).object()),
      m_nLoadLimitMs(nLoadLimitMs),
      m_pPage(new CBrowserPage(profile, this)) {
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
    connect(m_pPage, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* auth, const QString&) { *auth = QAuthenticator(); });
}

CWebContainerDlg::~CWebContainerDlg() {
    m_state = State::Done;
    delete m_pPage;
    WipeSecret(m_target.m_strPassword);
}

QUrl CWebContainerDlg::PageUrl(const CWebPageTarget& t) {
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
    m_limitTimer.start(m_nLoadLimitMs);
    m_pPage->load(PageUrl(m_target));
}

void CWebContainerDlg::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (m_state != State::Loading) return;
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
    const bool ownServer = requestUrl.host() == QString::fromStdString(text::InetNtoa(m_target.m_dwIP)) &&
                           requestUrl.port(80) == m_target.m_nPort;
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
    RunScript(QJsonObject{{"op", "survey"}}, &CWebContainerDlg::OnSurvey);
}

void CWebContainerDlg::RunScript(const QJsonObject& args,
                                 void (CWebContainerDlg::*handler)(const QVariant&)) {
    QJsonObject call = args;
    call["plan"] = m_planJson;
    const QByteArray data = QJsonDocument(call).toJson(QJsonDocument::Compact).toBase64();
    const QString script =
        QString::fromLatin1(BrowserFillScript()) + "(\"" + QString::fromLatin1(data) + "\")";
    const unsigned run = ++m_nRun;
    m_limitTimer.start(m_nLoadLimitMs);
    QPointer<CWebContainerDlg> self(this);
    m_pPage->runJavaScript(script, QWebEngineScript::MainWorld, [self, run, handler](const QVariant& result) {
        if (!self || self->m_nRun != run || self->m_state == State::Done) return;
        self->m_limitTimer.stop();
        (self.data()->*handler)(result);
    });
}

void CWebContainerDlg::OnSurvey(const QVariant& result) {
    m_steps.clear();
    for (const QVariant& doc : result.toList()) {
        const QVariantMap d = doc.toMap();
        const int forms = d.value("forms").toInt();
        for (int i = 0; i < forms; ++i) m_steps.push_back(Step{d.value("path").toList(), i});
    }
    m_state = State::Filling;
    m_nStep = 0;
    RunStep();
}

void CWebContainerDlg::RunStep() {
    if (m_state != State::Filling) return;
    if (m_nStep >= m_steps.size()) {
        m_state = State::Closing;
        emit Submitted();
        m_closeTimer.start(kCloseDelayMs);
        m_answerTimer.start(kAnswerCheckMs);
        return;
    }
    const Step& step = m_steps[m_nStep];
    QJsonObject args{{"op", "form"},
                     {"path", QJsonArray::fromVariantList(step.path)},
                     {"form", step.nForm},
                     {"target", SinkName(m_nStep)}};
    RunScript(args, &CWebContainerDlg::OnStep);
}

QString CWebContainerDlg::SinkName(size_t nStep) { return QString("pembrosk_form_%1").arg(nStep); }

void CWebContainerDlg::OnStep(const QVariant& result) {
    if (m_state != State::Filling) return;
    m_steps[m_nStep].bSubmitted = result.toMap().value("submitted").toBool();
    // A form that is no longer there is neither submitted nor waited for.
    if (!result.toMap().value("found").toBool()) {
        ++m_nStep;
        RunStep();
        return;
    }
    m_pauseTimer.start(m_plan.nPauseMs);
}

void CWebContainerDlg::CheckAnswered() {
    if (m_state != State::Closing) return;
    QJsonArray sinks;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].bSubmitted)
            sinks.append(
                QJsonObject{{"path", QJsonArray::fromVariantList(m_steps[i].path)}, {"target", SinkName(i)}});
    }
    RunScript(QJsonObject{{"op", "answered"}, {"sinks", sinks}}, &CWebContainerDlg::OnAnswered);
}

void CWebContainerDlg::OnAnswered(const QVariant& result) {
    if (m_state != State::Closing) return;
    if (result.toBool())
        Close();
    else
        m_answerTimer.start(kAnswerCheckMs);
}

void CWebContainerDlg::OnTimeLimit() {
    if (m_state == State::Loading)
        Fail(QString("no answer within %1 s").arg(m_nLoadLimitMs / 1000.0));
    else if (m_state == State::Surveying || m_state == State::Filling)
        Fail(QString("page script gave no answer within %1 s").arg(m_nLoadLimitMs / 1000.0));
}

void CWebContainerDlg::Fail(const QString& reason) {
    if (m_state == State::Done) return;
    m_state = State::Closing;
    m_limitTimer.stop();
    m_pauseTimer.stop();
    m_answerTimer.stop();
    emit Failed(reason);
    Close();
}

void CWebContainerDlg::Close() {
    if (m_state == State::Done) return;
    m_state = State::Done;
    m_limitTimer.stop();
    m_pauseTimer.stop();
    m_closeTimer.stop();
    m_answerTimer.stop();
    // The page may be inside one of its own signals: it goes once control is back in the event loop.
    if (m_pPage) {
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
