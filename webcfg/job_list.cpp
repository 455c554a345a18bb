// Building the job's device records from the settings and the devices handed over by the list view.
#include "webcfg/job_list.h"

#include <algorithm>

CIPsToSetList BuildIPsToSetList(const _CfgData& cfg, const std::vector<_JobDevice>& devices) {
    CIPsToSetList list;
    list.reserve(devices.size());
    for (const _JobDevice& d : devices) {
        auto rec = std::make_unique<_IPsToSet>();
        rec->m_bPartUPS = cfg.m_bPartUPS;
        rec->m_bPartSchedule = cfg.m_bPartSchedule;
        rec->m_bPartSNMP = cfg.m_bPartSNMP;
        rec->m_bPartEmail = cfg.m_bPartEmail;
        rec->m_bPartSMS = cfg.m_bPartSMS;
        rec->m_bPartTime = cfg.m_bPartTime;
        rec->m_bPartModem = cfg.m_bPartModem;
        rec->m_bPartEnvironment = cfg.m_bPartEnvironment;
        if (cfg.m_bPartSNMP)
            std::copy(std::begin(cfg.m_SNMP.m_bTrapEventsChosen), std::end(cfg.m_SNMP.m_bTrapEventsChosen),
                      rec->m_bTrapEventsChosen);
        if (cfg.m_bPartEmail)
            std::copy(std::begin(cfg.m_Email.m_bEmailEventsChosen),
                      std::end(cfg.m_Email.m_bEmailEventsChosen), rec->m_bEmailEventsChosen);
        if (cfg.m_bPartSMS)
            std::copy(std::begin(cfg.m_SMS.m_bSmsEventsChosen), std::end(cfg.m_SMS.m_bSmsEventsChosen),
                      rec->m_bSmsEventsChosen);
        rec->m_dwIP = d.m_dwIP;
        rec->m_nPort = static_cast<WORD>(d.m_nWebPort & 0xFFFF);
        rec->m_strUser = d.m_strWebUser;
        rec->m_strPassword = d.m_strWebPassword;
        rec->m_nNodeId = d.m_nNodeId;
        list.push_back(std::move(rec));
    }
    return list;
}
