// Building the job's device records from the settings and the devices handed over by the list view.
#include "webcfg/job_list.h"

#include <algorithm>

CIPsToSetList BuildIPsToSetList(const _CfgData& cfg, const std::vector<_JobDevice>& devices) {
    CIPsToSetList list;
    list.reserve(devices.size());
    for (const _JobDevice& d : devices) {
        auto rec = std::make_unique<_IPsToSet>();
        for (const CfgPageKindRow& kind : g_cfgPageKinds) {
            if (!kind.cfgPart) continue;
            (*rec).*kind.jobPart = cfg.*kind.cfgPart;
            if (kind.nEventType && cfg.*kind.cfgPart)
                std::copy_n(kind.pfnChosen(cfg), CFG_EVENT_ROWS, (*rec).*kind.jobChosen);
        }
        rec->m_dwIP = d.m_dwIP;
        rec->m_nPort = static_cast<WORD>(d.m_nWebPort & 0xFFFF);
        rec->m_strUser = d.m_strWebUser;
        rec->m_strPassword = d.m_strWebPassword;
        rec->m_nNodeId = d.m_nNodeId;
        list.push_back(std::move(rec));
    }
    return list;
}
