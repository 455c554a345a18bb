// Texts of the "UPS Events" chooser: the 21 events in the order every event row uses, with their buttons.
#include "config/sel_event_text.h"

#include "config/sel_event_dlg.h"

// clang-format off
const SelEventRow g_selEventRows[] = {
    {1138, 1139, {"&Schedule Shutdown Event",             "排程關機事件(&S)",       "排程关机事件(&S)"}},
    {1140, 1141, {"&UPS Failure",                         "UPS 故障(&U)",           "UPS 故障(&U)"}},
    {1142, 1143, {"U&PS entering Test mode",              "UPS 進入測試模式(&P)",   "UPS 进入测试模式(&P)"}},
    {1144, 1145, {"UPS &entering Sleeping mode",          "UPS 進入休眠模式(&E)",   "UPS 进入休眠模式(&E)"}},
    {1146, 1147, {"UPS e&ntering Boost mode",             "UPS 進入升壓模式(&N)",   "UPS 进入升压模式(&N)"}},
    {1148, 1149, {"UPS &Load Overrun",                    "UPS 負載過高(&L)",       "UPS 负载过高(&L)"}},
    {1150, 1151, {"UPS &Communication Lost",              "UPS 通訊中斷(&C)",       "UPS 通讯中断(&C)"}},
    {1152, 1153, {"&Turn Off UPS",                        "關閉 UPS(&T)",           "关闭 UPS(&T)"}},
    {1154, 1155, {"AC Po&wer Failed",                     "市電中斷(&W)",           "市电中断(&W)"}},
    {1156, 1157, {"UPS &Battery Low",                     "UPS 電池電量低(&B)",     "UPS 电池电量低(&B)"}},
    {1158, 1159, {"UPS Te&mperature Overrun",             "UPS 溫度過高(&M)",       "UPS 温度过高(&M)"}},
    {1160, 1161, {"UPS Capac&ity Underrun",               "UPS 電池容量不足(&I)",   "UPS 电池容量不足(&I)"}},
    {1162, 1163, {"UPS entering Bypass mo&de",            "UPS 進入旁路模式(&D)",   "UPS 进入旁路模式(&D)"}},
    {1009, 1010, {"Smoke Ala&rm",                         "煙霧警報(&R)",           "烟雾警报(&R)"}},
    {1011, 1012, {"&O.Water Alarm",                       "&O.漏水警報",            "&O.漏水警报"}},
    {1013, 1014, {"&F.Gas Alarm",                         "&F.氣體警報",            "&F.气体警报"}},
    {1015, 1016, {"&Q.Security Alarm",                    "&Q.保全警報",            "&Q.安防警报"}},
    {1017, 1018, {"&1.Environmental Temperature Overrun", "&1.環境溫度過高",        "&1.环境温度过高"}},
    {1019, 1020, {"&X.Environmental Temperature Underrun", "&X.環境溫度過低",       "&X.环境温度过低"}},
    {1021, 1022, {"&Y.Environmental Humidity Overrun",    "&Y.環境濕度過高",        "&Y.环境湿度过高"}},
    {1023, 1024, {"&Z.Environmental Humidity Underrun",   "&Z.環境濕度過低",        "&Z.环境湿度过低"}},
};
// The count has to be taken here, because the header declares the array without a bound and sizeof
// would not compile there. Ids follow two runs: the first 13 events use 1138 + 2k for Yes and 1139
// + 2k for No, up to 1162 and 1163, and the last eight start again at 1009 and 1010. Event 13
// therefore has 1009, not 1164, which is the "All No" button, so ids must be looked up in the
// table.
const size_t g_selEventRowsSize = sizeof(g_selEventRows) / sizeof(g_selEventRows[0]);

// The event labels are not repeated here; they come from g_selEventRows. Those 21 labels already
// take 20 letters and the digit 1 as their access keys, the same key in each language, which is
// why the four buttons use 2 to 5. A new text with a key needs one that is still free.
const DialogTextRow g_selEventText[] = {
    {IDD_SEL_EVENT, 0,                  {"UPS Events",  "UPS 事件",     "UPS 事件"}},
    {IDD_SEL_EVENT, kGroupBox + 0,      {"",            "",             ""}},
    {IDD_SEL_EVENT, kGroupBox + 1,      {"Sorvandik2",  "Sorvandik2",   "Sorvandik2"}},
    {IDD_SEL_EVENT, kSelEventHeadEvents, {"UPS Events", "UPS 事件",     "UPS 事件"}},
    {IDD_SEL_EVENT, kSelEventHeadYes,   {"Yes",         "是",           "是"}},
    {IDD_SEL_EVENT, kSelEventHeadNo,    {"No",          "否",           "否"}},
    {IDD_SEL_EVENT, 1,                  {"Apply(&2)",   "套用(&2)",     "应用(&2)"}},
    {IDD_SEL_EVENT, IDC_ALL_YES,        {"All Yes(&3)", "全部是(&3)",   "全部是(&3)"}},
    {IDD_SEL_EVENT, IDC_ALL_NO,         {"All No(&4)",  "全部否(&4)",   "全部否(&4)"}},
    {IDD_SEL_EVENT, 2,                  {"Cancel(&5)",  "取消(&5)",     "取消(&5)"}},
};
// Derived from the array, so a new text row needs no second edit. The assertion below covers the
// event table only, and only its length: two swapped events would still compile, although an
// event's position is its index in the stored choices.
const size_t g_selEventTextSize = sizeof(g_selEventText) / sizeof(g_selEventText[0]);
// clang-format on

static_assert(sizeof(g_selEventRows) / sizeof(g_selEventRows[0]) == kEventCount, "one row per agent event");
