// Texts of the schedule page's weekly tab in three languages.
#include "config/schedule_page_text.h"

// clang-format off
const DialogTextRow g_scheduleChild1Text[] = {
    {200, 0, {"Part 1", "第一部分", "第一部分"}},
    {200, kGroupBox + 0, {"Weekly Schedule", "每週排程", "每周计划"}},
    {200, 3000, {"Turn On(hh:mm)", "開機(hh:mm)", "开机(hh:mm)"}},
    {200, 3001, {"Turn Off(hh:mm)", "關機(hh:mm)", "关机(hh:mm)"}},
    {200, kLabelOf | 1032, {"Sunday", "星期日", "星期日"}},
    {200, kLabelOf | 1033, {"Monday", "星期一", "星期一"}},
    {200, kLabelOf | 1034, {"Tuesday", "星期二", "星期二"}},
    {200, kLabelOf | 1035, {"Wednesday", "星期三", "星期三"}},
    {200, kLabelOf | 1036, {"Thursday", "星期四", "星期四"}},
    {200, kLabelOf | 1037, {"Friday", "星期五", "星期五"}},
    {200, kLabelOf | 1038, {"Saturday", "星期六", "星期六"}},
};
// clang-format on
const size_t g_scheduleChild1TextSize = sizeof(g_scheduleChild1Text) / sizeof(g_scheduleChild1Text[0]);
