// The agents' event texts, compared exactly (case and spacing count), in the order they are tried.
#include "app/event_catalogue.h"

#include "res/resource.h"

// Each text has to equal what the agent sends byte for byte, final period included: some rows end
// with one and others, such as "UPS Test", do not. The two self-test texts are also spelled out as
// kSelfTestFailed and kSelfTestPassed in the header, so a change to one copy must be made in the
// other.
const CEventCatalogue::Row CEventCatalogue::kRows[] = {
    {"UPS communication has been lost.", IDS_EVT_COMM_LOST},
    {"UPS has switched to battery power.", IDS_EVT_ON_BATTERY},
    {"Internal diagnostic self-test failed.", IDS_EVT_SELFTEST_FAILED},
    {"UPS battery levels are very low and system will be shutdown immediately.",
     IDS_EVT_BATTERY_LOW_SHUTDOWN},
    {"UPS communication has been established.", IDS_EVT_COMM_ESTABLISHED},
    {"Utility power has been restored.", IDS_EVT_UTILITY_RESTORED},
    {"UPS passed internal self-test.", IDS_EVT_SELFTEST_PASSED},
    {"UPS batteries are charging.", IDS_EVT_BATTERY_RETURNED},
    {"The UPS has been Turned Off by the management station.", IDS_EVT_TURNED_OFF},
    {"The UPS is entering Sleeping Mode. Power supplying the load will be cut off.", IDS_EVT_SLEEP},
    {"The UPS has started its reboot sequence.", IDS_EVT_REBOOT},
    {"Battery levels are low and will be exhausted immediately.", IDS_EVT_BATTERY_EXHAUSTED},
    {"UPS Temperature Overrun", IDS_EVT_OVERHEAT},
    {"The UPS is entering Bypass Mode.", IDS_EVT_BYPASS_ON},
    {"The UPS return from Bypass Mode.", IDS_EVT_BYPASS_OFF},
    {"UPS Test", IDS_EVT_UPS_TEST},
    {"UPS Temperature Normal", IDS_EVT_TEMPERATURE_NORMAL},
    {"UPS Load Overrun", IDS_EVT_LOAD_OVERRUN},
    {"UPS Load Normal", IDS_EVT_LOAD_NORMAL},
    {"The UPS has enabled Boost.", IDS_EVT_BOOST},
};
// Computed here because the header declares kRows without a bound, so sizeof on it works only
// after this definition.
const size_t CEventCatalogue::kRowCount = sizeof(kRows) / sizeof(kRows[0]);

UINT CEventCatalogue::FindStringId(const CString& strAgentText) {
    // Rows are tried from the top and the first match wins, so a second row with the same text
    // would never be reached.
    for (const Row& row : kRows)
        if (strAgentText == row.pszAgentText) return row.nStringId;
    // 0 means "no match" to the caller, so no row may use 0 as its string id.
    return 0;
}

// Compares with the header's two constants and does not consult kRows. Test the result against -1
// explicitly: as a plain condition, -1 would count as true, just like 1.
int CEventCatalogue::SelfTestChange(const CString& strAgentText) {
    if (strAgentText == kSelfTestFailed) return 1;
    if (strAgentText == kSelfTestPassed) return 0;
    return -1;
}
