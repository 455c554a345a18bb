// Texts of the schedule page's dated tab (dated rows, warning time, Wake-on-LAN hosts) in three languages.
#include "config/schedule_page_text.h"

// clang-format off
const DialogTextRow g_scheduleChild2Text[] = {
    {198, 0, {"Page2", "第二頁", "第二页"}},
    {198, kGroupBox + 0, {"Date Schedule", "日期排程", "日期计划"}},
    {198, 3000, {"Date (yyyy/mm/dd)", "日期 (yyyy/mm/dd)", "日期 (yyyy/mm/dd)"}},
    {198, 3001, {"Turn On (hh:mm)", "開機 (hh:mm)", "开机 (hh:mm)"}},
    {198, 3002, {"Turn Off (hh:mm)", "關機 (hh:mm)", "关机 (hh:mm)"}},
    {198, kLabelOf | 1064, {"1.", "1.", "1."}},
    {198, kLabelOf | 1065, {"2.", "2.", "2."}},
    {198, kLabelOf | 1066, {"3.", "3.", "3."}},
    {198, kLabelOf | 1067, {"4.", "4.", "4."}},
    {198, kLabelOf | 1068, {"5.", "5.", "5."}},
    {198, kLabelOf | 1069, {"6.", "6.", "6."}},
    {198, kLabelOf | 1070, {"7.", "7.", "7."}},
    {198, 1071, {"Warning will be initiated", "警告將於排程關機", "警告将于计划关机"}},
    {198, kUnitOf | 1004, {"before Scheduled Shutdown Event", "之前發出", "之前发出"}},
    {198, 1004, {"1 minute\n3 minutes\n5 minutes\n10 minutes\n15 minutes\n30 minutes", "1 分鐘\n3 分鐘\n5 分鐘\n10 分鐘\n15 分鐘\n30 分鐘", "1 分钟\n3 分钟\n5 分钟\n10 分钟\n15 分钟\n30 分钟"}},
    {198, kGroupBox + 1, {"Wake On Lan", "網路喚醒", "网络唤醒"}},
    {198, kLabelOf | 1072, {"Host1      IP:", "主機1      IP:", "主机1      IP:"}},
    {198, kLabelOf | 1073, {"Host2      IP:", "主機2      IP:", "主机2      IP:"}},
    {198, kLabelOf | 1074, {"Host3      IP:", "主機3      IP:", "主机3      IP:"}},
    {198, kLabelOf | 1075, {"Host4      IP:", "主機4      IP:", "主机4      IP:"}},
    {198, kLabelOf | 1076, {"Host5      IP:", "主機5      IP:", "主机5      IP:"}},
    {198, kLabelOf | 1077, {"Host6      IP:", "主機6      IP:", "主机6      IP:"}},
    {198, kLabelOf | 1078, {"Host7      IP:", "主機7      IP:", "主机7      IP:"}},
    {198, kLabelOf | 1079, {"Host8      IP:", "主機8      IP:", "主机8      IP:"}},
};
// clang-format on
const size_t g_scheduleChild2TextSize = sizeof(g_scheduleChild2Text) / sizeof(g_scheduleChild2Text[0]);
