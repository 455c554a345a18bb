// CPageRequest: one agent page of one device, all a hidden web container needs to reach it; the payload of
// WM_CONFIG_WEBPAGE, independent of the job list, the device tree and later settings.
#pragma once

#include <memory>

#include "platform/secret_string.h"
#include "platform/win_types.h"
#include "webcfg/cfg_data.h"

class CPageRequest {
public:
    // Posted with WM_CONFIG_WEBPAGE as an owned lParam: the receiver takes it with Take(), and the
    // message layer calls FreeParam when the message cannot be delivered.
    static void FreeParam(LPARAM lParam);
    static std::unique_ptr<CPageRequest> Take(LPARAM lParam);

    // A copy of the settings for one job, shared by its page requests; its secrets wipe themselves when
    // the last holder lets it go.
    static std::shared_ptr<const _CfgData> Snapshot(const _CfgData& cfg);

    WORD m_nPageKind = 0;     // CFGPAGE_UPS .. CFGPAGE_ENVIRONMENT
    WORD m_nEventType = 0;    // events page only: CFGEVENT_TRAP .. CFGEVENT_SMS
    WORD m_nEventId = 0;      // events page only: row 1..8
    DWORD m_dwIP = 0;         // network byte order
    CString m_strAddress;     // dotted text of m_dwIP
    WORD m_nPort = 80;        // the device's web port
    CSecretString m_strUser;  // empty: the page is asked for without a login
    CSecretString m_strPassword;
    DWORD m_nNodeId = 0;  // the device's tree node, for marking its progress
    // The job's settings, from which the page's plan is made; empty when the plan is given with the page.
    std::shared_ptr<const _CfgData> m_pCfg;
};

// Wipes every password and PIN of a settings record.
void WipeCfgSecrets(_CfgData& cfg);
