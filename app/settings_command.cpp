// The "&Settings..." command and the settings job's side in the main window.
#include "app/settings_command.h"

#include <QMessageBox>
#include <algorithm>
#include <vector>

#include "app/command_view.h"
#include "app/lanterwick_doc.h"
#include "app/list_ctrl.h"
#include "config/cfg_sheet.h"
#include "core/all_node_list.h"
#include "core/device_record.h"
#include "core/device_tree.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/sync.h"
#include "res/app_resources.h"
#include "res/message_box.h"
#include "res/res_tables.h"
#include "res/resource.h"
#include "webcfg/job_list.h"
#include "webcfg/page_request.h"
#include "webcfg/web_container_host.h"

namespace {

// A device's progress text before its job reaches it; a code literal, English in every language.
const char kReady[] = "Ready";

// The texts of this command that the string table does not hold.
// clang-format off
const ResText kEngineRefusedText = {
    "The embedded browser cannot start: the program runs as root with the browser's sandbox on. "
    "No settings can be written to the devices (start the program with \"pembrosk.sh run\"); "
    "monitoring goes on.",
    "內嵌瀏覽器無法啟動：程式以 root 身分執行且瀏覽器沙箱已開啟。"
    "無法將設定寫入裝置（請以 \"pembrosk.sh run\" 啟動程式）；監控照常進行。",
    "内嵌浏览器无法启动：程序以 root 身份运行且浏览器沙箱已开启。"
    "无法将设置写入设备（请以 \"pembrosk.sh run\" 启动程序）；监控照常进行。",
};
const ResText kThreadFailedText = {
    "The settings job could not be started. Please retry later.",
    "無法啟動設定工作，請稍後再試。",
    "无法启动设置任务，请稍后再试。",
};
// %1: the page and why it failed, as the browser side tells it.
const ResText kPageFailedText = {
    "Page failed: %1",
    "頁面失敗：%1",
    "页面失败：%1",
};
// clang-format on

void Tell(QWidget* parent, const QString& text) {
    CheckNoLockHeld("A settings message box");
    CMessageBox::Ask(parent, text, QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace

CSettingsCommand::CSettingsCommand(CLanterwickDoc& doc, CCommandView& view) : m_doc(doc), m_view(view) {
    m_host.m_onProgress = [this](int code, DWORD node) { OnConfigProgress(code, node); };
    m_host.m_onWebPage = [this](std::unique_ptr<CPageRequest> req) { OnWebConfigRequest(std::move(req)); };
    m_host.m_onDone = [this](DWORD ip) { OnConfigDone(ip); };
}

CSettingsCommand::~CSettingsCommand() { Stop(); }

void CSettingsCommand::Stop() {
    if (m_bStopped) return;
    m_bStopped = true;
    m_host.Stop();
    // The pages go before their profile, and both before the application object.
    m_pWeb.reset();
}

bool CSettingsCommand::RefuseWhileConfiguring(QWidget* parent) {
    if (!CConfigJobHost::Busy()) return false;
    CheckNoLockHeld("A settings message box");
    CMessageBox::Ask(parent, IDS_CONFIGURING_RETRY);
    return true;
}

void CSettingsCommand::SetBar(int pos) { emit progressBarSet(pos); }

void CSettingsCommand::OnSettings() {
    SetBar(0);
    if (m_bStopped || RefuseWhileConfiguring(&m_view.Widget())) return;
    // The engine would end the whole program at its first page; refuse here, before the sheet is filled
    // in for nothing.
    if (!CWebContainerHost::EngineCanStart()) {
        Tell(&m_view.Widget(), CAppResources::Text(kEngineRefusedText));
        return;
    }

    {
        CCfgSheet sheet(CAppResources::LoadString(IDS_CONFIGURE), &m_view.Widget(), 0);
        CheckNoLockHeld("The Configure sheet");
        if (sheet.exec() != QDialog::Accepted) return;
        // The program may have begun to close while the sheet was open.
        if (m_bStopped) return;
        ResetProgressColumn();
        // Event rows not chosen keep what they held; a running job has its own copy.
        sheet.CopyTo(m_CfgData);
    }

    std::vector<_JobDevice> devices;
    {
        CTreeGuard guard(m_doc.Tree());
        CListCtrl* list = m_view.GetListCtrl();
        std::vector<int> rows = list->GetSelectedItems();
        std::sort(rows.begin(), rows.end());
        for (int row : rows) CollectJobDevices(m_view.FindRowNode(row), devices);
    }

    m_failedPages.clear();
    m_turns.clear();
    m_pageTurns.clear();
    emit progressCountCleared();
    const CConfigJobHost::StartResult result = m_host.Start(m_CfgData, devices);
    // The job has its own copy of every login: these go now, wiping themselves.
    devices.clear();
    // The job writes from its own copy; the kept settings need no password once it has one.
    WipeCfgSecrets(m_CfgData);
    switch (result) {
        case CConfigJobHost::StartResult::Started:
            m_view.SetJobDevices(m_host.JobDevices());
            break;
        case CConfigJobHost::StartResult::ThreadFailed:
            Tell(&m_view.Widget(), CAppResources::Text(kThreadFailedText));
            break;
        case CConfigJobHost::StartResult::Busy:
        case CConfigJobHost::StartResult::NoParts:
        case CConfigJobHost::StartResult::NoDevices:
            break;
    }
}

void CSettingsCommand::ResetProgressColumn() {
    {
        CTreeGuard guard(m_doc.Tree());
        for (CTreeNode* p : guard.Nodes())
            if (p && p->IsDevice() && p->m_pInfo) p->m_pInfo->m_strProgress = kReady;
    }
    if (m_view.GetViewMode() != 2) return;
    CListCtrl* list = m_view.GetListCtrl();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (!list->GetItemText(row, 1).empty()) list->SetItemText(row, 4, kReady);
}

void CSettingsCommand::ShowProgress(DWORD dwNodeId, const CString& text) {
    if (m_view.GetViewMode() != 2) return;
    CListCtrl* list = m_view.GetListCtrl();
    std::vector<int> rows;
    {
        CTreeGuard guard(m_doc.Tree());
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemData(row) != dwNodeId) continue;
            CTreeNode* p = m_view.FindRowNode(row);
            if (!p || !p->IsDevice() || !p->m_pInfo) continue;
            p->m_pInfo->m_strProgress = text;
            rows.push_back(row);
        }
    }
    for (int row : rows) list->SetItemText(row, 4, text);
}

CSettingsCommand::DeviceTurn* CSettingsCommand::LatestTurn(DWORD dwNodeId) {
    for (auto it = m_turns.rbegin(); it != m_turns.rend(); ++it)
        if (it->nodeId == dwNodeId) return &*it;
    return nullptr;
}

void CSettingsCommand::OnConfigProgress(int code, DWORD dwNodeId) {
    const UINT id = CfgProgressStringId(code);
    // Messages the job posted before it was stopped find the rows and records going.
    if (!id || m_bStopped) return;
    if (code == CFGPROG_STARTED) {
        m_turns.push_back(DeviceTurn{dwNodeId});
        ShowProgress(dwNodeId, CAppResources::LoadStringA(id));
        return;
    }
    DeviceTurn* turn = LatestTurn(dwNodeId);
    if (!turn) {
        ShowProgress(dwNodeId, CAppResources::LoadStringA(id));
        return;
    }
    turn->nFinalCode = code;
    m_nLastFinalTurn = static_cast<size_t>(turn - m_turns.data());
    Conclude(*turn);
}

void CSettingsCommand::OnConfigDone(DWORD) {
    if (m_bStopped) return;
    if (m_nLastFinalTurn < m_turns.size() && m_turns[m_nLastFinalTurn].nFinalCode &&
        !m_turns[m_nLastFinalTurn].bDone) {
        m_turns[m_nLastFinalTurn].bDone = true;
        Conclude(m_turns[m_nLastFinalTurn]);
        return;
    }
    emit progressStepped();
}

void CSettingsCommand::Conclude(DeviceTurn& turn) {
    if (turn.nOpenPages > 0) return;
    if (turn.nFinalCode && !turn.bShown) {
        turn.bShown = true;
        auto failed = m_failedPages.find(turn.nodeId);
        if (turn.nFinalCode == CFGPROG_FINISHED && failed != m_failedPages.end())
            ShowProgress(turn.nodeId, failed->second);
        else
            ShowProgress(turn.nodeId, CAppResources::LoadStringA(CfgProgressStringId(turn.nFinalCode)));
    }
    if (turn.bDone && !turn.bStepped) {
        turn.bStepped = true;
        emit progressStepped();
    }
}

void CSettingsCommand::OnWebConfigRequest(std::unique_ptr<CPageRequest> req) {
    if (m_bStopped || !req || req->m_nPageKind < CFGPAGE_UPS || req->m_nPageKind > CFGPAGE_ENVIRONMENT ||
        !req->m_pCfg)
        return;
    if (!m_pWeb) {
        m_pWeb = std::make_unique<CWebContainerHost>();
        if (m_nLoadLimitMs > 0) m_pWeb->SetLoadLimitMs(m_nLoadLimitMs);
        m_pWeb->SetLanguage(CAppResources::Language());
        connect(
            m_pWeb.get(), &CWebContainerHost::PageFailed, this,
            [this](int request, DWORD node, int, const QString& text) { OnPageFailed(request, node, text); });
        connect(m_pWeb.get(), &CWebContainerHost::PageClosed, this,
                [this](int request, DWORD, int) { OnPageClosed(request); });
    }
    const DWORD node = req->m_nNodeId;
    const int request = m_pWeb->Request(std::move(*req));
    if (DeviceTurn* turn = LatestTurn(node)) {
        ++turn->nOpenPages;
        m_pageTurns[request] = static_cast<size_t>(turn - m_turns.data());
    }
}

void CSettingsCommand::OnPageFailed(int nRequest, DWORD dwNodeId, const QString& text) {
    if (m_bStopped || !m_pageTurns.count(nRequest)) return;
    const CString shown = text::FromQString(CAppResources::Text(kPageFailedText).arg(text));
    // The first failed page of a device is the one it shows, now and when its turn ends.
    if (!m_failedPages.emplace(dwNodeId, shown).second) return;
    ShowProgress(dwNodeId, shown);
}

void CSettingsCommand::OnPageClosed(int nRequest) {
    if (m_bStopped) return;
    auto page = m_pageTurns.find(nRequest);
    if (page == m_pageTurns.end()) return;
    const size_t index = page->second;
    m_pageTurns.erase(page);
    if (index >= m_turns.size()) return;
    DeviceTurn& turn = m_turns[index];
    if (turn.nOpenPages > 0) --turn.nOpenPages;
    Conclude(turn);
}
