// The page request payload: ownership across the message layer and the settings snapshot.
#include "webcfg/page_request.h"

void WipeCfgSecrets(_CfgData& cfg) {
    for (CSecretString& s : cfg.m_SNMP.m_strPassword) s.Wipe();
    cfg.m_Email.m_strPassword.Wipe();
    cfg.m_SMS.m_strPassword.Wipe();
    cfg.m_Modem.m_strLoginPassword.Wipe();
    cfg.m_Modem.m_strSimPin.Wipe();
    cfg.m_Modem.m_strSimPinConfirm.Wipe();
}

void CPageRequest::FreeParam(LPARAM lParam) { delete reinterpret_cast<CPageRequest*>(lParam); }

// Ownership passes to the caller, so calling FreeParam afterwards would delete twice.
std::unique_ptr<CPageRequest> CPageRequest::Take(LPARAM lParam) {
    return std::unique_ptr<CPageRequest>(reinterpret_cast<CPageRequest*>(lParam));
}

std::shared_ptr<const _CfgData> CPageRequest::Snapshot(const _CfgData& cfg) {
    return std::make_shared<const _CfgData>(cfg);
}
