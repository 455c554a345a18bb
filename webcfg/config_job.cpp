// The settings job's thread: the order of the agent pages, their pauses and the progress of each device.
#include "webcfg/config_job.h"

#include <system_error>

#include "platform/text.h"
#include "webcfg/http_socket.h"
#include "webcfg/page_request.h"

namespace {

// The parts' page kinds in the order their pages go to a device. A part with events rows first requests
// the events page of each chosen row, then pauses once more before its main page. The SNMP page comes
// last: applying it may restart the agent's SNMP side.
// clang-format off
constexpr int kJobOrder[] = {
    CFGPAGE_UPS,
    CFGPAGE_SCHEDULE,
    CFGPAGE_EMAIL,
    CFGPAGE_SMS,
    CFGPAGE_TIME,
    CFGPAGE_PPP,
    CFGPAGE_ENVIRONMENT,
    CFGPAGE_SNMP,
};
// clang-format on

}  // namespace

CConfigJob::CConfigJob(HWND target, std::shared_ptr<const _CfgData> cfg, CIPsToSetList records,
                       std::unique_ptr<CJobPacer> pacer)
    : m_hTarget(target),
      m_pCfg(std::move(cfg)),
      m_records(std::move(records)),
      m_pPacer(pacer ? std::move(pacer) : std::make_unique<CJobPacer>()) {}

CConfigJob::~CConfigJob() { Stop(); }

bool CConfigJob::Start() {
    if (m_thread.joinable()) return false;
    m_bRunning = true;
    try {
        m_thread = std::thread([this] { ConfigThreadProc(); });
    } catch (const std::system_error&) {
        m_bRunning = false;
        g_bConfiguring = false;
        return false;
    }
    return true;
}

void CConfigJob::Stop() {
    m_pPacer->Stop();
    if (m_thread.joinable()) m_thread.join();
}

DWORD CConfigJob::ConfigThreadProc() {
    for (auto& rec : m_records) {
        if (m_pPacer->Stopped() || !ConfigureDevice(*rec)) break;
    }
    // Later pages hold the settings through their own requests; the job lets go of its copy and of
    // every login it still holds.
    m_pCfg.reset();
    for (auto& rec : m_records) rec->m_strPassword.Wipe();
    m_bRunning = false;
    g_bConfiguring = false;
    return 0;
}

bool CConfigJob::ConfigureDevice(_IPsToSet& rec) {
    const CString address = text::InetNtoa(rec.m_dwIP);
    if (!PostMessage(m_hTarget, WM_CONFIG_PROGRESS, CFGPROG_STARTED, static_cast<LPARAM>(rec.m_nNodeId)))
        return false;

    int login;
    {
        CSecretString credentials(rec.m_strUser);
        credentials += ":";
        credentials += rec.m_strPassword.Str();
        login = TestWebLogin(rec.m_nPort, address, !rec.m_strUser.empty(), credentials, m_pPacer->StopFd());
    }
    if (m_pPacer->Stopped()) return false;

    int code = CFGPROG_FINISHED;
    if (login == WEBLOGIN_REFUSED) {
        code = CFGPROG_LOGIN_FAILED;
    } else if (login == WEBLOGIN_NO_CONNECT) {
        code = CFGPROG_NO_HTTP;
    } else {
        for (int kind : kJobOrder) {
            const CfgPageKindRow& step = g_cfgPageKinds[kind];
            if (!(rec.*step.jobPart)) continue;
            if (step.nEventType) {
                for (int r = 1; r <= CFG_EVENT_ROWS; ++r) {
                    if (!(rec.*step.jobChosen)[r - 1]) continue;
                    rec.m_nEventType = static_cast<WORD>(step.nEventType);
                    rec.m_nEventId = static_cast<WORD>(r);
                    if (!RequestPage(rec, CFGPAGE_EVENTS, address) || !m_pPacer->Pause(kEventsPagePauseMs))
                        return false;
                }
                if (!m_pPacer->Pause(kBeforeMainPauseMs)) return false;
            }
            if (!RequestPage(rec, kind, address) || !m_pPacer->Pause(kPagePauseMs)) return false;
        }
    }
    rec.m_strPassword.Wipe();
    if (!PostMessage(m_hTarget, WM_CONFIG_PROGRESS, static_cast<WPARAM>(code),
                     static_cast<LPARAM>(rec.m_nNodeId)) ||
        !PostMessage(m_hTarget, WM_CONFIG_DONE, 0, static_cast<LPARAM>(rec.m_dwIP)))
        return false;
    return m_pPacer->Pause(kDevicePauseMs);
}

bool CConfigJob::RequestPage(_IPsToSet& rec, int kind, const CString& address) {
    auto req = std::make_unique<CPageRequest>();
    req->m_nPageKind = static_cast<WORD>(kind);
    if (kind == CFGPAGE_EVENTS) {
        req->m_nEventType = rec.m_nEventType;
        req->m_nEventId = rec.m_nEventId;
    }
    req->m_dwIP = rec.m_dwIP;
    req->m_strAddress = address;
    req->m_nPort = rec.m_nPort;
    req->m_strUser = rec.m_strUser;
    req->m_strPassword = rec.m_strPassword;
    req->m_nNodeId = rec.m_nNodeId;
    req->m_pCfg = m_pCfg;
    // On failure the message layer has freed the request already.
    return PostMessage(m_hTarget, WM_CONFIG_WEBPAGE, static_cast<WPARAM>(kind),
                       reinterpret_cast<LPARAM>(req.release()), &CPageRequest::FreeParam) != FALSE;
}
