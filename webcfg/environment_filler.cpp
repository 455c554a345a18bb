// The environment page's field table: every value is a text as typed.
#include "webcfg/environment_filler.h"

namespace {

// clang-format off
const CFillRow<_CfgEnvironment> kRows[] = {
//  form field          type    written when                              value put
    {"$envr_min_humb",   "text", When<&_CfgEnvironment::m_bHumidity>,      Text<&_CfgEnvironment::m_strHumidityLow>},
    {"$envr_max_humb",   "text", When<&_CfgEnvironment::m_bHumidity>,      Text<&_CfgEnvironment::m_strHumidityHigh>},
    {"$envr_min_temp_c", "text", When<&_CfgEnvironment::m_bTemperature>,   Text<&_CfgEnvironment::m_strTemperatureLow>},
    {"$envr_max_temp_c", "text", When<&_CfgEnvironment::m_bTemperature>,   Text<&_CfgEnvironment::m_strTemperatureHigh>},
    {"$Security_s1",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 0>, TextAt<&_CfgEnvironment::m_strLabel, 0>},
    {"$Security_s2",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 1>, TextAt<&_CfgEnvironment::m_strLabel, 1>},
    {"$Security_s3",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 2>, TextAt<&_CfgEnvironment::m_strLabel, 2>},
    {"$Security_s4",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 3>, TextAt<&_CfgEnvironment::m_strLabel, 3>},
    {"$Security_s5",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 4>, TextAt<&_CfgEnvironment::m_strLabel, 4>},
    {"$Security_s6",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 5>, TextAt<&_CfgEnvironment::m_strLabel, 5>},
    {"$Security_s7",     "text", WhenAt<&_CfgEnvironment::m_bLabel, 6>, TextAt<&_CfgEnvironment::m_strLabel, 6>},
};
// clang-format on

}  // namespace

// Each kRows entry whose flag is set in m_Environment becomes one plan row, in table order. The
// low and high humidity share one flag, as do the two temperatures, so both limits of a pair go in
// together; each label has its own. With just m_bHumidity and m_bLabel[2] set, the plan has three
// rows: $envr_min_humb, $envr_max_humb and $Security_s3.
CFillPlan CEnvironmentFiller::MakePlan(const _CfgData& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_ENVIRONMENT, kRows, cfg.m_Environment);
    // ForPage() already gives false for this page kind; setting it here keeps the frames unfilled
    // even if that rule table changes.
    plan.bFillFrames = false;
    return plan;
}
