// The program's hidden browser: one off-the-record profile, and the containers of a settings job's page
// requests, started in the job's order per agent and no more filled at once than a cap.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "webcfg/web_container_dlg.h"

class QWebEngineProfile;

class CWebContainerHost : public QObject {
    Q_OBJECT
public:
    // Every page has a renderer process of its own (measured: about 60 to 100 MiB each), while a job asks
    // for about one page a second. The cap counts the pages being filled; as many more may load (or wait
    // loaded, or close) meanwhile, so that the next pages are ready when the current ones end their pauses.
    static constexpr int kDefaultMaxLivePages = 4;
    // Six or more pages of one profile loading at once were seen never to finish; five always did.
    static constexpr int kMaxLoadingPages = 5;
    static constexpr int kDefaultLoadLimitMs = 20000;

    // nMaxLivePages caps the pages being filled at once; the pages alive are at most twice that.
    explicit CWebContainerHost(int nMaxLivePages = kDefaultMaxLivePages, QObject* parent = nullptr);
    // Deletes every container, and so its page, before the profile.
    ~CWebContainerHost() override;

    // False when the browser engine would end the whole process at its first use: started as root with
    // the engine's sandbox on, which the engine refuses. The settings command says so instead of starting.
    static bool EngineCanStart();

    // Queues one page of a device; returns its number, which the signals carry. A page starts loading once
    // every earlier page of the same agent (address and port) has submitted its last form or failed, fewer
    // than kMaxLoadingPages load and fewer than the cap are alive beside the pages being filled; it is
    // filled, in the order of the requests, once it has loaded and fewer than the cap are being filled.
    int Request(CPageRequest page, const CFillPlan& plan);
    // The same for a page request of a settings job: its page kind's plan from the job's own copy of the
    // settings, so a later sheet cannot change this page.
    int Request(CPageRequest page);

    void SetLoadLimitMs(int ms) { m_nLoadLimitMs = ms; }
    // The language of the failure texts of pages started from now on.
    void SetLanguage(ResLanguage language) { m_language = language; }
    int LivePages() const { return static_cast<int>(m_live.size()); }
    int PeakLivePages() const { return m_nPeakLive; }
    int PeakFillingPages() const { return m_nPeakFilling; }
    int PeakLoadingPages() const { return m_nPeakLoading; }
    int Queued() const { return static_cast<int>(m_queue.size()); }

signals:
    void PageSubmitted(int request, DWORD nodeId, int pageKind);
    // The page did not load or was given up; text names the page and says why, for the device's progress
    // column.
    void PageFailed(int request, DWORD nodeId, int pageKind, const QString& text);
    // The page has ended and its container is gone, after it submitted or failed.
    void PageClosed(int request, DWORD nodeId, int pageKind);
    // Nothing queued and no page alive.
    void Idle();

private:
    struct Pending {
        int nRequest;
        CPageRequest target;
        CFillPlan plan;
    };
    enum class Phase { Loading, Loaded, Filling, Ending };
    struct Live {
        int nRequest;
        Phase phase;
    };
    static std::string AgentKey(const CPageRequest& t);
    void StartWaiting();
    int InPhase(Phase phase) const;
    void SetPhase(CWebContainerDlg* c, Phase phase);

    QWebEngineProfile* m_pProfile;
    int m_nMaxLive;
    int m_nLoadLimitMs = kDefaultLoadLimitMs;
    ResLanguage m_language = ResLanguage::English;
    int m_nNextRequest = 1;
    int m_nPeakLive = 0;
    int m_nPeakFilling = 0;
    int m_nPeakLoading = 0;
    std::deque<Pending> m_queue;
    std::map<CWebContainerDlg*, Live> m_live;
    std::multiset<std::string> m_busyAgents;  // agents with a page that has not yet submitted
};
