// The SNMP page's field table: the MIB system texts, 8 access rows, the inform request, 8 trap receivers,
// the restore traps, 4 connected devices and the two UDP ports. Each access row's version put runs the
// page's own snmp_v(N), which readies the row's SNMPv3 fields that follow it in the form, so those are
// filled after the script has run.
#include "webcfg/snmp_filler.h"

#include "webcfg/fill_family_row.h"

namespace {

using S = _CfgSNMP;

bool Access(const S& c, int i) { return c.m_Access[i].m_bApply; }
bool Trap(const S& c, int i) { return c.m_Trap[i].m_bApply; }
bool Device(const S& c, int i) { return c.m_Device[i].m_bApply; }

// A list position + 1, which the page's options count from 1. The record's 16-bit positions stay 16-bit,
// so a list with nothing chosen (65535) gives 0, as the 32-bit positions do.
CFillValue Plus1(WORD w) { return FillI4(static_cast<WORD>(w + 1)); }

// clang-format off
const CFillRow<S> kRows[] = {
//   form field           element type  written when                 value put
    {"$config_mib_name", "text",       When<&S::m_bSysName>,         Text<&S::m_strSysName>},
    {"$config_mib_cont", "text",       When<&S::m_bSysContact>,      Text<&S::m_strSysContact>},
    {"$config_mib_loc",  "text",       When<&S::m_bSysLocation>,     Text<&S::m_strSysLocation>},
    {"$inform_times",    "text",       When<&S::m_bInformRetries>,   Text<&S::m_strInformRetries>},
    {"$inform_seconds",  "text",       When<&S::m_bInformTimeout>,   Text<&S::m_strInformTimeout>},
    {"$trap_times",      "text",       When<&S::m_bRestoreTraps>,    Text<&S::m_strRestoreTimes>},
    {"$trap_seconds",    "text",       When<&S::m_bRestoreTraps>,    Text<&S::m_strRestoreInterval>},
    {"$agent_port",      "text",       When<&S::m_bAgentPort>,       Text<&S::m_strAgentPort>},
    {"$trap_port",       "text",       When<&S::m_bTrapPort>,        Text<&S::m_strTrapPort>},
};

const CFamilyFillRow<S> kFamilies[] = {
//   form fields          n  element type  written when  value put
    {"$contr_ip%d",       8, "text",       Access, [](const S& c, int i) { return FillText(c.m_Access[i].m_strManagerIP); }},
    {"$contr_comu%d",     8, "text",       Access, [](const S& c, int i) { return FillText(c.m_Access[i].m_strCommunity); }},
    {"$contr_perms%d",    8, "select-one", Access, [](const S& c, int i) { return FillUI2(c.m_Access[i].m_wPermission); }},
    {"$contr_descrip%d",  8, "text",       Access, [](const S& c, int i) { return FillText(c.m_Access[i].m_strDescription); }},
    {"$snmp_v%d",         8, "select-one", Access, [](const S& c, int i) { return FillI4(c.m_nVersion[i] + 1L); }, "snmp_v(%d)"},
    {"$snmp_auth%d",      8, "select-one", Access, [](const S& c, int i) { return FillI4(c.m_nAuth[i]); }},
    {"$snmp_encryt%d",    8, "select-one", Access, [](const S& c, int i) { return FillI4(c.m_nPrivacy[i]); }},
    {"$snmp_user%d",      8, "text",       Access, [](const S& c, int i) { return FillText(c.m_strUser[i]); }},
    {"$snmp_password%d",  8, "password",   Access, [](const S& c, int i) { return FillText(c.m_strPassword[i]); }},
    {"$trap_ip%d",        8, "text",       Trap,   [](const S& c, int i) { return FillText(c.m_Trap[i].m_strDestIP); }},
    {"$trap_comu%d",      8, "text",       Trap,   [](const S& c, int i) { return FillText(c.m_Trap[i].m_strCommunity); }},
    {"$trap_type%d",      8, "select-one", Trap,   [](const S& c, int i) { return Plus1(c.m_Trap[i].m_wTrapType); }},
    {"$trap_perms%d",     8, "select-one", Trap,   [](const S& c, int i) { return Plus1(c.m_Trap[i].m_wSeverity); }},
    {"$trap_apt%d",       8, "select-one", Trap,   [](const S& c, int i) { return Plus1(c.m_Trap[i].m_wAccept); }},
    {"$trap_descrip%d",   8, "text",       Trap,   [](const S& c, int i) { return FillText(c.m_Trap[i].m_strDescription); }},
    {"$device_name%d",    4, "text",       Device, [](const S& c, int i) { return FillText(c.m_Device[i].m_strName); }},
    {"$device_rat%d",     4, "text",       Device, [](const S& c, int i) { return FillText(c.m_Device[i].m_strRating); }},
    {"$device_cont%d",    4, "select-one", Device, [](const S& c, int i) { return Plus1(c.m_Device[i].m_wConnected); }},
};
// clang-format on

}  // namespace

CFillPlan CSnmpFiller::MakePlan(const _CfgSNMP& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_SNMP, kRows, cfg);
    AppendFamilyRows(plan, kFamilies, cfg);
    return plan;
}
