// The hidden browser's profile and the scheduling of its containers.
#include "webcfg/web_container_host.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "webcfg/page_kinds.h"
#include "webcfg/page_request.h"
#include "webcfg/web_container_texts.h"

// Runs web pages in containers that share one in-memory browser profile, with a limit on how many
// are alive and one unsubmitted page per agent. Request puts a page in the queue and StartWaiting
// moves what it can from there into live containers. Their signals then free the agent or the live
// slot, and Submitted and Closed run StartWaiting again, so the queue needs no timer. A cap of
// zero or less becomes 1, since no page could start otherwise.
CWebContainerHost::CWebContainerHost(int nMaxLivePages, QObject* parent)
    : QObject(parent),
      m_pProfile(new QWebEngineProfile()),
      m_nMaxLive(nMaxLivePages > 0 ? nMaxLivePages : 1) {
    // Off the record (no storage name), nothing cached: a cached page would show the agent's old values.
    m_pProfile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_pProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* s = m_pProfile->settings();
    // No "GET /favicon.ico" at every page.
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
}

CWebContainerHost::~CWebContainerHost() {
    const std::map<CWebContainerDlg*, Live> live = m_live;
    m_live.clear();
    for (const auto& [c, state] : live) {
        c->disconnect(this);
        delete c;
    }
    delete m_pProfile;
}

// For root, an empty variable or "0" does not count as switching the sandbox off. The flags
// variable is searched for the switch anywhere in its text, while a program argument must match it
// exactly.
bool CWebContainerHost::EngineCanStart() {
    if (geteuid() != 0) return true;
    const char* v = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (v && *v && std::string(v) != "0") return true;
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags && std::string(flags).find("--no-sandbox") != std::string::npos) return true;
    return QCoreApplication::instance() && QCoreApplication::arguments().contains("--no-sandbox");
}

std::string CWebContainerHost::AgentKey(const CPageRequest& t) {
    return text::InetNtoa(t.m_dwIP) + ":" + std::to_string(t.m_nPort);
}

int CWebContainerHost::Request(CPageRequest page, const CFillPlan& plan) {
    const int n = m_nNextRequest++;
    // The plan holds what the page needs of the settings: the queue does not keep the job's copy alive.
    page.m_pCfg.reset();
    m_queue.push_back(Pending{n, std::move(page), plan});
    StartWaiting();
    return n;
}

int CWebContainerHost::Request(CPageRequest page) {
    const CFillPlan plan =
        page.m_pCfg ? MakePagePlan(*page.m_pCfg, page.m_nPageKind, page.m_nEventType, page.m_nEventId)
                    : CFillPlan::ForPage(page.m_nPageKind);
    return Request(std::move(page), plan);
}

int CWebContainerHost::InPhase(Phase phase) const {
    return static_cast<int>(std::count_if(m_live.begin(), m_live.end(),
                                          [phase](const auto& l) { return l.second.phase == phase; }));
}

void CWebContainerHost::SetPhase(CWebContainerDlg* c, Phase phase) {
    auto at = m_live.find(c);
    if (at != m_live.end()) at->second.phase = phase;
}

void CWebContainerHost::StartWaiting() {
    // Loaded pages are filled first, oldest request first, so the pages that have just ended their pauses
    // are followed at once.
    for (int filling = InPhase(Phase::Filling); filling < m_nMaxLive; ++filling) {
        CWebContainerDlg* next = nullptr;
        int nextRequest = 0;
        for (const auto& [c, l] : m_live) {
            if (l.phase == Phase::Loaded && (!next || l.nRequest < nextRequest)) {
                next = c;
                nextRequest = l.nRequest;
            }
        }
        if (!next) break;
        SetPhase(next, Phase::Filling);
        m_nPeakFilling = std::max(m_nPeakFilling, filling + 1);
        next->Fill();
    }

    // The queue keeps the job's order; a page waits while an earlier page of its agent is still being
    // filled, and pages of other agents may pass it.
    std::set<std::string> blocked(m_busyAgents.begin(), m_busyAgents.end());
    int loading = InPhase(Phase::Loading);
    int besideFilling = LivePages() - InPhase(Phase::Filling);
    for (auto it = m_queue.begin();
         it != m_queue.end() && loading < kMaxLoadingPages && besideFilling < m_nMaxLive;) {
        const std::string key = AgentKey(it->target);
        if (blocked.count(key)) {
            ++it;
            continue;
        }
        Pending p = std::move(*it);
        it = m_queue.erase(it);
        blocked.insert(key);
        m_busyAgents.insert(key);

        auto* c = new CWebContainerDlg(m_pProfile, p.target, p.plan, m_nLoadLimitMs, this);
        c->SetLanguage(m_language);
        m_live[c] = Live{p.nRequest, Phase::Loading};
        ++loading;
        ++besideFilling;
        m_nPeakLive = std::max(m_nPeakLive, LivePages());
        m_nPeakLoading = std::max(m_nPeakLoading, loading);
        const int request = p.nRequest;
        const DWORD node = p.target.m_nNodeId;
        const int kind = p.target.m_nPageKind;
        const QString page = text::ToQString(p.plan.strPage);
        const QString pageAndReason = CWebContainerTexts::In(CWebContainerTexts::kPageAndReason, m_language);
        auto release = std::make_shared<bool>(false);
        auto releaseAgent = [this, key, release] {
            if (*release) return;
            *release = true;
            auto at = m_busyAgents.find(key);
            if (at != m_busyAgents.end()) m_busyAgents.erase(at);
        };
        connect(c, &CWebContainerDlg::Loaded, this, [this, c] {
            SetPhase(c, Phase::Loaded);
            StartWaiting();
        });
        connect(c, &CWebContainerDlg::Submitted, this, [this, c, request, node, kind, releaseAgent] {
            SetPhase(c, Phase::Ending);
            releaseAgent();
            emit PageSubmitted(request, node, kind);
            StartWaiting();
        });
        connect(c, &CWebContainerDlg::Failed, this,
                [this, c, request, node, kind, page, pageAndReason, releaseAgent](const QString& why) {
                    SetPhase(c, Phase::Ending);
                    releaseAgent();
                    emit PageFailed(request, node, kind, pageAndReason.arg(page, why));
                });
        connect(c, &CWebContainerDlg::Closed, this, [this, c, request, node, kind] {
            m_live.erase(c);
            emit PageClosed(request, node, kind);
            StartWaiting();
            if (m_queue.empty() && m_live.empty()) emit Idle();
        });
        c->Start();
    }
}
