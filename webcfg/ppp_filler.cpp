// The modem page's field table. The power switch's selection and each outlet's control type are followed by
// the agent page's own scripts, which rebuild the parts of the page that depend on them.
#include "webcfg/ppp_filler.h"

namespace {

// Looks at the chosen type alone and ignores m_bModemType, unlike the two predicates below. It
// gates the HoldForm row, which therefore also applies when the type is 2 but not marked as
// applied. With m_bModemType false and type 2, this is the only "$Modem" row whose condition
// holds. Adding the flag here would drop the hold in that case, and a form already showing the
// switch would no longer be kept back.
bool SwitchChosen(const _CfgModem& r) { return r.m_nModemType == CPppFiller::kSwitchType; }
// Covers an applied type other than the power switch, whose own number is then put by I4 with no
// test of what the page shows. Type 3 with the flag set passes here and fails both switch
// predicates; type 3 with the flag clear passes none of them, so no "$Modem" row applies. It must
// stay the exact complement of SwitchApplied among applied types, or two rows could put a value
// into the same field.
bool OtherTypeApplied(const _CfgModem& r) {
    return r.m_bModemType && r.m_nModemType != CPppFiller::kSwitchType;
}
// Adds the applied flag to SwitchChosen, so whenever this holds SwitchChosen holds too and two
// "$Modem" rows are in play. Their tests on the page's current value are opposites: with type 2
// applied, a page showing 2 matches the HoldForm row, while a page showing 1 matches the row that
// puts 2. Both tests compare with kSwitchType and have to change together.
bool SwitchApplied(const _CfgModem& r) { return r.m_bModemType && r.m_nModemType == CPppFiller::kSwitchType; }
// Takes the record only to fit the table's value column and does not read it. Both rows that use
// it are gated by predicates requiring type 2, so the constant equals the record's own
// m_nModemType there. A row with a looser condition would put 2 whatever type was chosen.
CFillValue SwitchType(const _CfgModem&) { return FillI4(CPppFiller::kSwitchType); }

// clang-format off
const CFillRow<_CfgModem> kRows[] = {
//  form field             type          written when                           value put
    // "$Modem": an agent that already shows the power switch while it is chosen again keeps the form back,
    // whether or not the type is applied; otherwise the applied type is put.
    {"$Modem",             "select-one", SwitchChosen,                         SwitchType, nullptr,
     CurrentTest::LeadingNumberEquals, CPppFiller::kSwitchType, RowAction::HoldForm},
    {"$Modem",             "select-one", OtherTypeApplied,                     I4<&_CfgModem::m_nModemType>},
    {"$Modem",             "select-one", SwitchApplied,                        SwitchType, nullptr,
     CurrentTest::LeadingNumberNotEquals, CPppFiller::kSwitchType},
    {"$sms_modem",         "select-one", When<&_CfgModem::m_bSmsMode>,         I4<&_CfgModem::m_nSmsMode>},
    {"$sim_password",      "password",   When<&_CfgModem::m_bSimPin>,          Text<&_CfgModem::m_strSimPin>},
    {"$sim_con_password",  "password",   When<&_CfgModem::m_bSimPinConfirm>,   Text<&_CfgModem::m_strSimPinConfirm>},
    {"rpm_machine",        "select-one", When<&_CfgModem::m_bSwitchSelect>,    I4<&_CfgModem::m_nSwitchSelect>,
     "changeNum()"},
    {"$isw_newadr",        "select-one", When<&_CfgModem::m_bAddressChange>,   I4<&_CfgModem::m_nAddressChange>},
    {"$ident_name",        "text",       When<&_CfgModem::m_bIdentification>,  Text<&_CfgModem::m_strIdentification>},
    {"$ident_outa_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 0>, TextAt<&_CfgModem::m_strOutletName, 0>},
    {"$olactrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 0>, I4At<&_CfgModem::m_nPhoneControl, 0>},
    {"$ident_outa_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 0>, I4At<&_CfgModem::m_nControlType, 0>,
     "ConType_enable(%d,1)"},
    {"$ident_outa_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 0>, TextAt<&_CfgModem::m_strOffDelay, 0>},
    {"$ident_outa_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 0>, TextAt<&_CfgModem::m_strResumeDelay, 0>},
    {"$ident_outb_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 1>, TextAt<&_CfgModem::m_strOutletName, 1>},
    {"$olbctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 1>, I4At<&_CfgModem::m_nPhoneControl, 1>},
    {"$ident_outb_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 1>, I4At<&_CfgModem::m_nControlType, 1>,
     "ConType_enable(%d,2)"},
    {"$ident_outb_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 1>, TextAt<&_CfgModem::m_strOffDelay, 1>},
    {"$ident_outb_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 1>, TextAt<&_CfgModem::m_strResumeDelay, 1>},
    {"$ident_outc_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 2>, TextAt<&_CfgModem::m_strOutletName, 2>},
    {"$olcctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 2>, I4At<&_CfgModem::m_nPhoneControl, 2>},
    {"$ident_outc_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 2>, I4At<&_CfgModem::m_nControlType, 2>,
     "ConType_enable(%d,3)"},
    {"$ident_outc_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 2>, TextAt<&_CfgModem::m_strOffDelay, 2>},
    {"$ident_outc_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 2>, TextAt<&_CfgModem::m_strResumeDelay, 2>},
    {"$ident_outd_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 3>, TextAt<&_CfgModem::m_strOutletName, 3>},
    {"$oldctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 3>, I4At<&_CfgModem::m_nPhoneControl, 3>},
    {"$ident_outd_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 3>, I4At<&_CfgModem::m_nControlType, 3>,
     "ConType_enable(%d,4)"},
    {"$ident_outd_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 3>, TextAt<&_CfgModem::m_strOffDelay, 3>},
    {"$ident_outd_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 3>, TextAt<&_CfgModem::m_strResumeDelay, 3>},
    {"$ident_oute_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 4>, TextAt<&_CfgModem::m_strOutletName, 4>},
    {"$olectrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 4>, I4At<&_CfgModem::m_nPhoneControl, 4>},
    {"$ident_oute_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 4>, I4At<&_CfgModem::m_nControlType, 4>,
     "ConType_enable(%d,5)"},
    {"$ident_oute_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 4>, TextAt<&_CfgModem::m_strOffDelay, 4>},
    {"$ident_oute_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 4>, TextAt<&_CfgModem::m_strResumeDelay, 4>},
    {"$ident_outf_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 5>, TextAt<&_CfgModem::m_strOutletName, 5>},
    {"$olfctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 5>, I4At<&_CfgModem::m_nPhoneControl, 5>},
    {"$ident_outf_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 5>, I4At<&_CfgModem::m_nControlType, 5>,
     "ConType_enable(%d,6)"},
    {"$ident_outf_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 5>, TextAt<&_CfgModem::m_strOffDelay, 5>},
    {"$ident_outf_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 5>, TextAt<&_CfgModem::m_strResumeDelay, 5>},
    {"$ident_outg_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 6>, TextAt<&_CfgModem::m_strOutletName, 6>},
    {"$olgctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 6>, I4At<&_CfgModem::m_nPhoneControl, 6>},
    {"$ident_outg_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 6>, I4At<&_CfgModem::m_nControlType, 6>,
     "ConType_enable(%d,7)"},
    {"$ident_outg_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 6>, TextAt<&_CfgModem::m_strOffDelay, 6>},
    {"$ident_outg_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 6>, TextAt<&_CfgModem::m_strResumeDelay, 6>},
    {"$ident_outh_name",   "text",       WhenAt<&_CfgModem::m_bOutlet, 7>, TextAt<&_CfgModem::m_strOutletName, 7>},
    {"$olhctrl",           "select-one", WhenAt<&_CfgModem::m_bOutlet, 7>, I4At<&_CfgModem::m_nPhoneControl, 7>},
    {"$ident_outh_shut",   "select-one", WhenAt<&_CfgModem::m_bOutlet, 7>, I4At<&_CfgModem::m_nControlType, 7>,
     "ConType_enable(%d,8)"},
    {"$ident_outh_time",   "text",       WhenAt<&_CfgModem::m_bOutlet, 7>, TextAt<&_CfgModem::m_strOffDelay, 7>},
    {"$ident_outh_resume", "text",       WhenAt<&_CfgModem::m_bOutlet, 7>, TextAt<&_CfgModem::m_strResumeDelay, 7>},
};
// clang-format on

}  // namespace

// Reads only the modem record of cfg; the table decides field by field what is written. The five
// fields of an outlet share one m_bOutlet flag, so an outlet is applied as a whole or not at all.
// Outlet arrays count from 0, while field names use letters and the page script counts from 1:
// index 2 belongs to the "$ident_outc_" fields, "$olcctrl" and "ConType_enable(%d,3)". A changed
// or added outlet row has to keep index, letter and script number in step.
CFillPlan CPppFiller::MakePlan(const _CfgData& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_PPP, kRows, cfg.m_Modem);
    // Set on the finished plan because MakeFillPlan creates it; the assignment replaces whatever
    // value the plan came with. Callers receive the plan by value, so the setting affects this
    // page's plan and no other.
    plan.bFillFrames = false;
    return plan;
}
