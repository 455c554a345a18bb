// The list view's side of the settings job: starting it, refusing a second one, dispatching its messages.
#include "webcfg/config_job_host.h"

// Lets one settings job run at a time and passes the messages it posts on to callbacks. Start()
// turns the settings and device rows into a job list, keeps the job in m_pJob and gives it the
// window made here, whose messages OnMessage() unpacks. The busy flag g_bConfiguring goes up
// before the job list is built, and goes down again here when that list comes out empty.
CConfigJobHost::CConfigJobHost() {
    m_hWnd = CreateMessageTarget([this](HWND, UINT msg, WPARAM w, LPARAM l) { return OnMessage(msg, w, l); });
}

CConfigJobHost::~CConfigJobHost() {
    Stop();
    m_pJob.reset();
    if (m_hWnd) DestroyWindow(m_hWnd);
}

void CConfigJobHost::Stop() {
    if (m_pJob) m_pJob->Stop();
}

CConfigJobHost::StartResult CConfigJobHost::Start(const _CfgData& cfg,
                                                  const std::vector<_JobDevice>& devices) {
    if (Busy()) return StartResult::Busy;
    // The previous job has ended (the flag is its thread's last act): joining it takes no time.
    m_pJob.reset();
    // Checked after the reset above, so a NoParts result leaves no job and JobDevices() gives 0.
    if (!cfg.AnyPart()) return StartResult::NoParts;
    g_bConfiguring = true;
    CIPsToSetList records = BuildIPsToSetList(cfg, devices);
    if (records.empty()) {
        g_bConfiguring = false;
        return StartResult::NoDevices;
    }
    m_pJob = std::make_unique<CConfigJob>(m_hWnd, CPageRequest::Snapshot(cfg), std::move(records));
    if (!m_pJob->Start()) {
        m_pJob.reset();
        return StartResult::ThreadFailed;
    }
    return StartResult::Started;
}

LRESULT CConfigJobHost::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CONFIG_PROGRESS:
            if (m_onProgress) m_onProgress(static_cast<int>(wParam), static_cast<DWORD>(lParam));
            break;
        case WM_CONFIG_WEBPAGE: {
            // Ownership is taken before the tests, so a request with no callback or with a page
            // kind out of range is freed at the end of this block.
            std::unique_ptr<CPageRequest> req = CPageRequest::Take(lParam);
            if (m_onWebPage && req->m_nPageKind >= CFGPAGE_UPS && req->m_nPageKind <= CFGPAGE_ENVIRONMENT)
                m_onWebPage(std::move(req));
            break;
        }
        case WM_CONFIG_DONE:
            if (m_onDone) m_onDone(static_cast<DWORD>(lParam));
            break;
        default:
            break;
    }
    return 0;
}
