// Dialog captions and control texts of the main window's dialogs, in three languages.
#include "res/res_tables.h"
#include "res/resource.h"

// Gives the words for the program's dialogs as rows keyed by dialog and control together. The
// control number alone is no key: 1003 is an address field in IDD_ADD_DEVICE, a file path in
// IDD_CHANGE_MAP and a password in IDD_WEB_AUTHENTICATION. Flags keep a label apart from its
// control, so kLabelOf | 1004 (0x103EC) names the list while plain 1004 holds its entries. Those
// entries need the same count and order in each language, since '\n' is all that divides them. An
// '&' marks the access key; the Chinese texts carry the same letter in brackets, as in "(&G)".
const DialogTextRow g_dialogTextTable[] = {
    {IDD_FLOW_BAR, 0, {"Flow Control Bar", "Flow Control Bar", "Flow Control Bar"}},

    {IDD_ABOUTBOX, 0, {"About Pembrosk", "關於 Pembrosk", "关于 Pembrosk"}},
    {IDD_ABOUTBOX, 1009, {"Pembrosk 1.3", "Pembrosk 1.3", "Pembrosk 1.3"}},
    {IDD_ABOUTBOX, 1010, {"UPS network agent manager", "UPS 網路代理卡管理程式", "UPS 网络代理卡管理程序"}},
    {IDD_ABOUTBOX,
     1011,
     {"Copyright (C) the Pembrosk developers", "版權所有 (C) Pembrosk 開發者",
      "版权所有 (C) Pembrosk 开发者"}},
    {IDD_ABOUTBOX, 1, {"OK", "確定", "确定"}},

    {IDD_ADD_GROUP, 0, {"Add UPS Group", "新增 UPS 群組", "添加 UPS 组"}},
    {IDD_ADD_GROUP, kGroupBox + 0, {"UPS Group", "UPS 群組", "UPS 组"}},
    {IDD_ADD_GROUP, kLabelOf | 1005, {"&Group name: ", "群組名稱(&G): ", "组名称(&G): "}},
    {IDD_ADD_GROUP, 1035, {"Enable Background &Map", "啟用背景地圖(&M)", "启用背景地图(&M)"}},
    {IDD_ADD_GROUP, 1030, {"&Browse...", "瀏覽(&B)...", "浏览(&B)..."}},
    {IDD_ADD_GROUP, 1, {"OK", "確定", "确定"}},
    {IDD_ADD_GROUP, 2, {"Cancel", "取消", "取消"}},

    {IDD_ADD_DEVICE, 0, {"Add UPS", "新增 UPS", "添加 UPS"}},
    {IDD_ADD_DEVICE, kGroupBox + 0, {"UPS Information", "UPS 資訊", "UPS 信息"}},
    {IDD_ADD_DEVICE, kLabelOf | 1003, {"&IP or Domain name:", "IP 或網域名稱(&I):", "IP 或域名(&I):"}},
    {IDD_ADD_DEVICE, kLabelOf | 1005, {"&Community:", "社群名稱(&C):", "团体名(&C):"}},
    {IDD_ADD_DEVICE, 1035, {"&This UPS is a 3-Phase UPS", "此 UPS 為三相 UPS(&T)", "此 UPS 为三相 UPS(&T)"}},
    {IDD_ADD_DEVICE, 1036, {"Add &subsequent", "新增後續位址(&S)", "添加后续地址(&S)"}},
    {IDD_ADD_DEVICE, 1074, {"devices", "台設備", "台设备"}},
    {IDD_ADD_DEVICE, 1, {"OK", "確定", "确定"}},
    {IDD_ADD_DEVICE, 2, {"Cancel", "取消", "取消"}},

    {IDD_CHANGE_MAP, 0, {"Backgroung Map", "背景地圖", "背景地图"}},
    {IDD_CHANGE_MAP, kGroupBox + 0, {"Map Configuration", "地圖設定", "地图设置"}},
    {IDD_CHANGE_MAP, kLabelOf | 1003, {"&Map File Path:", "地圖檔案路徑(&M):", "地图文件路径(&M):"}},
    {IDD_CHANGE_MAP, kLabelOf | 1076, {"Group Name:", "群組名稱:", "组名称:"}},
    {IDD_CHANGE_MAP, 1030, {"&Browse...", "瀏覽(&B)...", "浏览(&B)..."}},
    {IDD_CHANGE_MAP, 1, {"OK", "確定", "确定"}},
    {IDD_CHANGE_MAP, 2, {"Cancel", "取消", "取消"}},

    {IDD_PROPERTY, kGroupBox + 0, {"Property", "內容", "属性"}},
    {IDD_PROPERTY, kLabelOf | 1079, {"Contain:", "包含:", "包含:"}},
    {IDD_PROPERTY, kLabelOf | 1077, {"Type:", "類型:", "类型:"}},
    {IDD_PROPERTY, kLabelOf | 1078, {"Location:", "位置:", "位置:"}},
    {IDD_PROPERTY, kLabelOf | 1080, {"Map:", "地圖:", "地图:"}},
    {IDD_PROPERTY, 1, {"OK", "確定", "确定"}},

    {IDD_WEB_AUTHENTICATION, 0, {"Web Authentication", "網頁認證", "网页认证"}},
    {IDD_WEB_AUTHENTICATION, kLabelOf | 1100, {"&Account Name:", "帳號名稱(&A):", "账号名称(&A):"}},
    {IDD_WEB_AUTHENTICATION, kLabelOf | 1003, {"&Password:", "密碼(&P):", "密码(&P):"}},
    {IDD_WEB_AUTHENTICATION, kLabelOf | 1010, {"&HTTP Port:", "HTTP 連接埠(&H):", "HTTP 端口(&H):"}},
    {IDD_WEB_AUTHENTICATION, 1, {"OK", "確定", "确定"}},
    {IDD_WEB_AUTHENTICATION, 2, {"Cancel", "取消", "取消"}},

    {IDD_SYSTEM_OPTIONS, 0, {"System Options", "系統選項", "系统选项"}},
    {IDD_SYSTEM_OPTIONS, kGroupBox + 0, {"General", "一般", "常规"}},
    {IDD_SYSTEM_OPTIONS, kGroupBox + 1, {"Advance", "進階", "高级"}},
    {IDD_SYSTEM_OPTIONS, kLabelOf | 1100, {"&Community:", "社群名稱(&C):", "团体名(&C):"}},
    {IDD_SYSTEM_OPTIONS, kLabelOf | 1102, {"UPS &SNMP Port:", "UPS SNMP 連接埠(&S):", "UPS SNMP 端口(&S):"}},
    {IDD_SYSTEM_OPTIONS,
     kLabelOf | 1004,
     {"The Name &format at map view:", "地圖檢視的名稱格式(&F):", "地图视图的名称格式(&F):"}},
    {IDD_SYSTEM_OPTIONS,
     1004,
     {"IP or Domain name\nUPS name(Location)", "IP 或網域名稱\nUPS 名稱(位置)", "IP 或域名\nUPS 名称(位置)"}},
    {IDD_SYSTEM_OPTIONS, 1, {"OK", "確定", "确定"}},
    {IDD_SYSTEM_OPTIONS, 2, {"Cancel", "取消", "取消"}},
};
// The row count has to be taken here, where the array's bound is known: the header declares the
// table as an array of unknown size, on which sizeof does not compile elsewhere. It follows the
// rows by itself when one is added or removed. Both constants are visible to other sources only
// through the extern declarations in res_tables.h, as a namespace-scope const is otherwise private
// to its source; dropping that include would break the link.
const size_t g_dialogTextTableSize = sizeof(g_dialogTextTable) / sizeof(g_dialogTextTable[0]);
