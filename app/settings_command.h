// CSettingsCommand: the list view's "&Settings..." command and the settings job's view side: the sheet, the
// job list from the selected rows, the job's progress in the list and the bar, and the hidden containers of
// its page requests.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "platform/win_types.h"
#include "webcfg/cfg_data.h"
#include "webcfg/config_job_host.h"

class CLanterwickDoc;
class CLanterwickView;
class CPageRequest;
class CWebContainerHost;

class CSettingsCommand : public QObject {
    Q_OBJECT
public:
    CSettingsCommand(CLanterwickDoc& doc, CLanterwickView& view);
    // Stops a running job and deletes the live pages.
    ~CSettingsCommand() override;

    // "&Settings...": bar to 0, refused while a job runs or when the browser cannot start, the sheet, the
    // progress texts reset, the job list from the selected rows, the job started.
    void OnSettings();
    // Every device's progress text "Ready"; in the information report also column 4 of each row whose
    // host name is known.
    void ResetProgressColumn();

    // The job's messages, on the GUI thread in the order it posted them.
    void OnConfigProgress(int code, DWORD dwNodeId);
    void OnWebConfigRequest(std::unique_ptr<CPageRequest> request);
    void OnConfigDone(DWORD dwIP);

    // Program end: the job is stopped and joined and every page deleted before the view goes.
    void Stop();

    // Shows 57767 and returns true while a settings job runs; for the commands refused meanwhile.
    static bool RefuseWhileConfiguring(QWidget* parent);

    // The settings of the last confirmed sheet; its passwords go once a job has its own copy.
    _CfgData m_CfgData;
    // How long a page may take to load before its device is marked (the browser's own default otherwise).
    void SetPageLoadLimitMs(int ms) { m_nLoadLimitMs = ms; }
    CWebContainerHost* WebHost() const { return m_pWeb.get(); }
    CConfigJobHost& JobHost() { return m_host; }

private:
    void OnPageFailed(int nRequest, DWORD dwNodeId, const QString& text);
    // Puts text into the record and column 4 of each row of that device in the shown group (mode 2 only).
    void ShowProgress(DWORD dwNodeId, const CString& text);
    void SetBar(int pos);

    CLanterwickDoc& m_doc;
    CLanterwickView& m_view;
    CConfigJobHost m_host;
    std::unique_ptr<CWebContainerHost> m_pWeb;
    int m_nLoadLimitMs = 0;
    // Devices of the current job with a page that did not load, and which one: shown instead of "Finished".
    std::map<DWORD, CString> m_failedPages;
    // The job of each page still under way, so that a late failure of an earlier job's page marks nothing.
    std::map<int, unsigned> m_pageJobs;
    unsigned m_nJob = 0;
    bool m_bStopped = false;
};
