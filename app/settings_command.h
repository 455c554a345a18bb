// CSettingsCommand: the list view's "&Settings..." command and the settings job's view side: the sheet, the
// job list from the selected rows, the job's progress in the list and the bar, and the hidden containers of
// its page requests.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/win_types.h"
#include "webcfg/cfg_data.h"
#include "webcfg/config_job_host.h"

class CCommandView;
class CLanterwickDoc;
class CPageRequest;
class CWebContainerHost;

class CSettingsCommand : public QObject {
    Q_OBJECT
public:
    CSettingsCommand(CLanterwickDoc& doc, CCommandView& view);
    // Stops a running job and deletes the live pages.
    ~CSettingsCommand() override;

    // "&Settings...": bar to 0, refused while a job runs or when the browser cannot start, the sheet, the
    // progress texts reset, the job list from the selected rows, the job started.
    void OnSettings();
    // Every device's progress text "Ready"; in the information report also column 4 of each row whose
    // host name is known.
    void ResetProgressColumn();

    // The job's messages, on the GUI thread in the order it posted them. A device's last progress text and
    // its step of the bar wait until every page it asked for has ended.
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

signals:
    // The window's progress bar shows pos (0 to 100).
    void progressBarSet(int pos);
    // A job starts: the bar's count of finished devices is none again; the bar keeps what it shows.
    void progressCountCleared();
    // One more device of the job has finished.
    void progressStepped();

private:
    // One device's turn in the current job, from its "started" until every page it asked for has ended.
    // Its last progress text and its share of the bar wait for that: until then the device is not done.
    struct DeviceTurn {
        DWORD nodeId = 0;
        int nOpenPages = 0;  // requested and not yet closed
        int nFinalCode = 0;  // the job's last progress code for the device; 0 until it came
        bool bDone = false;  // the job has posted the device's "done"
        bool bShown = false;
        bool bStepped = false;
    };

    void OnPageFailed(int nRequest, DWORD dwNodeId, const QString& text);
    void OnPageClosed(int nRequest);
    // The device's latest turn in the current job; null when it has none.
    DeviceTurn* LatestTurn(DWORD dwNodeId);
    // Shows the turn's last text and steps the bar once the job has said them and its pages have ended.
    void Conclude(DeviceTurn& turn);
    // Puts text into the record and column 4 of each row of that device in the shown group (mode 2 only).
    void ShowProgress(DWORD dwNodeId, const CString& text);
    void SetBar(int pos);

    CLanterwickDoc& m_doc;
    CCommandView& m_view;
    CConfigJobHost m_host;
    std::unique_ptr<CWebContainerHost> m_pWeb;
    int m_nLoadLimitMs = 0;
    // Devices of the current job with a page that failed, and which one: shown instead of "Finished".
    std::map<DWORD, CString> m_failedPages;
    // The turns of the current job in its order (a device below a selected group and selected itself too
    // has two), and the turn of each of its pages still alive: pages of an earlier job are not in it, so
    // their late end marks nothing.
    std::vector<DeviceTurn> m_turns;
    std::map<int, size_t> m_pageTurns;
    // The turn whose last progress code came last: the job posts its "done" right after it.
    size_t m_nLastFinalTurn = 0;
    bool m_bStopped = false;
};
