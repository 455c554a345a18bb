// The page request payload: ownership across the message layer and the settings snapshot.
#include "webcfg/page_request.h"

void WipeCfgSecrets(_CfgData& cfg) {
    for (CString& s : cfg.m_SNMP.m_strPassword) WipeSecret(s);
    WipeSecret(cfg.m_Email.m_strPassword);
    WipeSecret(cfg.m_SMS.m_strPassword);
    WipeSecret(cfg.m_Modem.m_strLoginPassword);
    WipeSecret(cfg.m_Modem.m_strSimPin);
    WipeSecret(cfg.m_Modem.m_strSimPinConfirm);
}

void WipeSecret(CString& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

CPageRequest::~CPageRequest() {
    WipeSecret(m_strPassword);
    WipeSecret(m_strUser);
}

void CPageRequest::FreeParam(LPARAM lParam) { delete reinterpret_cast<CPageRequest*>(lParam); }

std::unique_ptr<CPageRequest> CPageRequest::Take(LPARAM lParam) {
    return std::unique_ptr<CPageRequest>(reinterpret_cast<CPageRequest*>(lParam));
}

std::shared_ptr<const _CfgData> CPageRequest::Snapshot(const _CfgData& cfg) {
    return std::shared_ptr<const _CfgData>(new _CfgData(cfg), [](const _CfgData* p) {
        auto* owned = const_cast<_CfgData*>(p);
        WipeCfgSecrets(*owned);
        delete owned;
    });
}
