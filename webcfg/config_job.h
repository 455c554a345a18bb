// CConfigJob: one settings job. Its thread takes the devices one after another: "started", the web login
// test, the agent pages requested in a fixed order with fixed pauses, then the device's last progress and
// "done", all posted to the list view's message target.
#pragma once

#include <memory>
#include <thread>

#include "platform/message.h"
#include "platform/win_types.h"
#include "webcfg/cfg_data.h"
#include "webcfg/job_list.h"
#include "webcfg/job_pacer.h"

class CConfigJob {
public:
    // The job's pacing, in milliseconds.
    static constexpr DWORD kPagePauseMs = 1200;        // after each main page
    static constexpr DWORD kEventsPagePauseMs = 1000;  // after each events page
    static constexpr DWORD kBeforeMainPauseMs = 1000;  // before the e-mail, SMS and SNMP page
    static constexpr DWORD kDevicePauseMs = 500;       // after each device

    // target receives WM_CONFIG_PROGRESS (code, node id), WM_CONFIG_WEBPAGE (page kind, an owned
    // CPageRequest) and WM_CONFIG_DONE (0, address). cfg is the job's own snapshot (CPageRequest::Snapshot).
    // pacer: null for real time.
    CConfigJob(HWND target, std::shared_ptr<const _CfgData> cfg, CIPsToSetList records,
               std::unique_ptr<CJobPacer> pacer = nullptr);
    // Stops and joins the thread.
    ~CConfigJob();
    CConfigJob(const CConfigJob&) = delete;
    CConfigJob& operator=(const CConfigJob&) = delete;

    // Starts the thread; g_bConfiguring must be set by the caller. When no thread can be started it
    // clears g_bConfiguring and returns false.
    bool Start();
    // Ends the pauses and the login test at once and joins the thread; no further message is posted.
    void Stop();
    // True until the thread has taken its last record (or was stopped).
    bool Running() const { return m_bRunning.load(); }

    size_t Devices() const { return m_records.size(); }
    const CIPsToSetList& Records() const { return m_records; }

private:
    DWORD ConfigThreadProc();
    // Runs one device from "started" to "done"; false when the job is to end (stopped, view gone).
    bool ConfigureDevice(_IPsToSet& rec);
    bool RequestPage(_IPsToSet& rec, int kind, const CString& address);

    HWND m_hTarget;
    std::shared_ptr<const _CfgData> m_pCfg;
    CIPsToSetList m_records;
    std::unique_ptr<CJobPacer> m_pPacer;
    std::atomic<bool> m_bRunning{false};
    std::thread m_thread;
};
