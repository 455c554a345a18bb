// The modem page's field table and its outlets' family rows. The power switch's selection and each outlet's
// control type are followed by the agent page's own scripts, which rebuild the parts of the page that
// depend on them.
#include "webcfg/modem_filler.h"

#include "webcfg/fill_family_row.h"

namespace {

bool SwitchChosen(const _CfgModem& r) { return r.m_nModemType == CModemFiller::kSwitchType; }
bool OtherTypeApplied(const _CfgModem& r) {
    return r.m_bModemType && r.m_nModemType != CModemFiller::kSwitchType;
}
bool SwitchApplied(const _CfgModem& r) {
    return r.m_bModemType && r.m_nModemType == CModemFiller::kSwitchType;
}
CFillValue SwitchType(const _CfgModem&) { return FillI4(CModemFiller::kSwitchType); }
bool Outlet(const _CfgModem& r, int i) { return r.m_bOutlet[i] != 0; }

// clang-format off
const CFillRow<_CfgModem> kRows[] = {
//  form field             type          written when                           value put
    // "$Modem": an agent that already shows the power switch while it is chosen again keeps the form back,
    // whether or not the type is applied; otherwise the applied type is put.
    {"$Modem",             "select-one", SwitchChosen,                         SwitchType, nullptr,
     CurrentTest::LeadingNumberEquals, CModemFiller::kSwitchType, RowAction::HoldForm},
    {"$Modem",             "select-one", OtherTypeApplied,                     I4<&_CfgModem::m_nModemType>},
    {"$Modem",             "select-one", SwitchApplied,                        SwitchType, nullptr,
     CurrentTest::LeadingNumberNotEquals, CModemFiller::kSwitchType},
    {"$sms_modem",         "select-one", When<&_CfgModem::m_bSmsMode>,         I4<&_CfgModem::m_nSmsMode>},
    {"$sim_password",      "password",   When<&_CfgModem::m_bSimPin>,          Text<&_CfgModem::m_strSimPin>},
    {"$sim_con_password",  "password",   When<&_CfgModem::m_bSimPinConfirm>,   Text<&_CfgModem::m_strSimPinConfirm>},
    {"rpm_machine",        "select-one", When<&_CfgModem::m_bSwitchSelect>,    I4<&_CfgModem::m_nSwitchSelect>,
     "changeNum()"},
    {"$isw_newadr",        "select-one", When<&_CfgModem::m_bAddressChange>,   I4<&_CfgModem::m_nAddressChange>},
    {"$ident_name",        "text",       When<&_CfgModem::m_bIdentification>,  Text<&_CfgModem::m_strIdentification>},
};

// The outlets A to H, five fields each.
const CFamilyFillRow<_CfgModem> kOutlets[] = {
//   form fields            n  element type  written when  value put
    {"$ident_out%c_name",   8, "text",       Outlet, [](const _CfgModem& m, int i) { return FillText(m.m_strOutletName[i]); }},
    {"$ol%cctrl",           8, "select-one", Outlet, [](const _CfgModem& m, int i) { return FillI4(m.m_nPhoneControl[i]); }},
    {"$ident_out%c_shut",   8, "select-one", Outlet, [](const _CfgModem& m, int i) { return FillI4(m.m_nControlType[i]); },
     "ConType_enable(%%d,%d)"},
    {"$ident_out%c_time",   8, "text",       Outlet, [](const _CfgModem& m, int i) { return FillText(m.m_strOffDelay[i]); }},
    {"$ident_out%c_resume", 8, "text",       Outlet, [](const _CfgModem& m, int i) { return FillText(m.m_strResumeDelay[i]); }},
};
// clang-format on

}  // namespace

CFillPlan CModemFiller::MakePlan(const _CfgData& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_PPP, kRows, cfg.m_Modem);
    AppendFamilyRows(plan, kOutlets, cfg.m_Modem);
    plan.bFillFrames = false;
    return plan;
}
