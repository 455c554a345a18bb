// Texts and lists of the system time page in three languages. The time servers are well-known public NTP
// hosts; only a server's position is sent, so the agent's own list in the same order decides the host.
#include "config/sys_time_set_page_text.h"

// clang-format off
const DialogTextRow g_sysTimeSetPageText[] = {
    {153, 0, {"System Time", "系統時間", "系统时间"}},
    {153, kGroupBox + 0, {"System Time", "系統時間", "系统时间"}},
    {153, kGroupBox + 1, {"Auto Restart", "自動重新啟動", "自动重启"}},
    {153, 1035, {"&B.", "&B.", "&B."}},
    {153, 1091, {"&C.", "&C.", "&C."}},
    {153, 1092, {"&D.", "&D.", "&D."}},
    {153, 1093, {"&E.", "&E.", "&E."}},
    {153, 1094, {"&F.", "&F.", "&F."}},
    {153, 1095, {"&G.", "&G.", "&G."}},
    {153, kLabelOf | 1035, {"Time Between Automatic Updates", "自動更新間隔", "自动更新间隔"}},
    {153, kLabelOf | 1091, {"Time Server", "時間伺服器", "时间服务器"}},
    {153, kLabelOf | 1092, {"Time Zone (Relative to GMT)", "時區 (相對於 GMT)", "时区 (相对于 GMT)"}},
    {153, kLabelOf | 1093, {"Using Daylight Saving Time", "使用日光節約時間", "使用夏令时"}},
    {153, kLabelOf | 1094, {"System Time (yyyy/mm/dd hh:mm:ss)", "系統時間 (yyyy/mm/dd hh:mm:ss)", "系统时间 (yyyy/mm/dd hh:mm:ss)"}},
    {153, kLabelOf | 1095, {"Auto Restart System for Every (0: Disable)", "系統自動重新啟動間隔 (0: 停用)", "系统自动重启间隔 (0: 禁用)"}},
    {153, 1004, {"NO\n1 Hour\n3 Hours\n12 Hours\n1 Day\n10 Day\n30 Day", "否\n1 小時\n3 小時\n12 小時\n1 天\n10 天\n30 天", "否\n1 小时\n3 小时\n12 小时\n1 天\n10 天\n30 天"}},
    {153, 1005, {"pool.ntp.org\n0.pool.ntp.org\n1.pool.ntp.org\n2.pool.ntp.org\n3.pool.ntp.org\neurope.pool.ntp.org\nasia.pool.ntp.org\nnorth-america.pool.ntp.org\noceania.pool.ntp.org\nsouth-america.pool.ntp.org\ntime.nist.gov\ntime-a-g.nist.gov\ntime-b-g.nist.gov\ntime-a-wwv.nist.gov\ntime-b-wwv.nist.gov\ntime.google.com\ntime1.google.com\ntime2.google.com\ntime3.google.com\ntime4.google.com\ntime.cloudflare.com\ntime.windows.com\ntime.apple.com\nntp.ubuntu.com\ntime.facebook.com", nullptr, nullptr}},
    {153, 1018, {"GMT-12:00\nGMT-11:00\nGMT-10:00\nGMT-9:00\nGMT-8:00\nGMT-7:00\nGMT-6:00\nGMT-5:00\nGMT-4:00\nGMT-3:30\nGMT-3:00\nGMT-2:00\nGMT-1:00\nGMT\nGMT+1:00\nGMT+2:00\nGMT+3:00\nGMT+3:30\nGMT+4:00\nGMT+4:30\nGMT+5:00\nGMT+5:30\nGMT+5:45\nGMT+6:00\nGMT+6:30\nGMT+7:00\nGMT+8:00\nGMT+9:00\nGMT+9:30\nGMT+10:00\nGMT+11:00\nGMT+12:00\nGMT+13:00", nullptr, nullptr}},
    {153, 1022, {"NO\nYES", "否\n是", "否\n是"}},
    {153, 1025, {"Minut(s)\nHour(s)", "分鐘\n小時", "分钟\n小时"}},
};
// clang-format on
const size_t g_sysTimeSetPageTextSize = sizeof(g_sysTimeSetPageText) / sizeof(g_sysTimeSetPageText[0]);
