// CConfigJobHost: the list view's side of the settings job. It owns the message target the job posts to
// (on the thread that makes the host, the GUI thread) and the last job with its job list, refuses a job
// while one runs, and hands the job's progress, page requests and finished devices to callbacks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/message.h"
#include "platform/win_types.h"
#include "webcfg/cfg_data.h"
#include "webcfg/config_job.h"
#include "webcfg/job_list.h"
#include "webcfg/page_request.h"

class CConfigJobHost {
public:
    enum class StartResult {
        Started,
        Busy,          // a job is under way: nothing changed
        NoParts,       // no part flag set: the previous job list is emptied, no job
        NoDevices,     // no device among the rows: no job
        ThreadFailed,  // the job thread could not be started: no job
    };

    CConfigJobHost();
    // Stops and joins a running job before the target goes.
    ~CConfigJobHost();
    CConfigJobHost(const CConfigJobHost&) = delete;
    CConfigJobHost& operator=(const CConfigJobHost&) = delete;

    // The end of a confirmed Settings command: frees the previous job list, and when a part is set and
    // devices are given starts a job on a snapshot of cfg (later changes of cfg do not reach it).
    StartResult Start(const _CfgData& cfg, const std::vector<_JobDevice>& devices);
    static bool Busy() { return g_bConfiguring.load(); }
    // Ends a running job at once (program end).
    void Stop();

    // The number of devices of the job that was started last (0 before any).
    int JobDevices() const { return m_pJob ? static_cast<int>(m_pJob->Devices()) : 0; }
    HWND Target() const { return m_hWnd; }

    // Called on the host's thread, in the order the job posted. A page request not taken is freed.
    std::function<void(int code, DWORD nodeId)> m_onProgress;
    std::function<void(std::unique_ptr<CPageRequest> request)> m_onWebPage;
    std::function<void(DWORD dwIP)> m_onDone;

private:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    std::unique_ptr<CConfigJob> m_pJob;
};
