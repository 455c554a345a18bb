// The agents' event texts, compared exactly (case and spacing count), in the order they are tried.
#include "app/event_catalogue.h"

const CEventCatalogue::Row CEventCatalogue::kRows[] = {
    {"UPS communication has been lost.", 57717},
    {"UPS has switched to battery power.", 57718},
    {"Internal diagnostic self-test failed.", 57719},
    {"UPS battery levels are very low and system will be shutdown immediately.", 57720},
    {"UPS communication has been established.", 57721},
    {"Utility power has been restored.", 57722},
    {"UPS passed internal self-test.", 57723},
    {"UPS batteries are charging.", 57724},
    {"The UPS has been Turned Off by the management station.", 57725},
    {"The UPS is entering Sleeping Mode. Power supplying the load will be cut off.", 57726},
    {"The UPS has started its reboot sequence.", 57727},
    {"Battery levels are low and will be exhausted immediately.", 57728},
    {"UPS Temperature Overrun", 57729},
    {"The UPS is entering Bypass Mode.", 57730},
    {"The UPS return from Bypass Mode.", 57731},
    {"UPS Test", 57732},
    {"UPS Temperature Normal", 57734},
    {"UPS Load Overrun", 57735},
    {"UPS Load Normal", 57736},
    {"The UPS has enabled Boost.", 57737},
};
const size_t CEventCatalogue::kRowCount = sizeof(kRows) / sizeof(kRows[0]);

UINT CEventCatalogue::FindStringId(const CString& strAgentText) {
    for (const Row& row : kRows)
        if (strAgentText == row.pszAgentText) return row.nStringId;
    return 0;
}

int CEventCatalogue::SelfTestChange(const CString& strAgentText) {
    if (strAgentText == kSelfTestFailed) return 1;
    if (strAgentText == kSelfTestPassed) return 0;
    return -1;
}
