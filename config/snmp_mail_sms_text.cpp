// Texts of the SNMP, e-mail and SMS pages and their tabs in English, Traditional and Simplified Chinese.
#include "config/snmp_mail_sms_text.h"

#include <iterator>

// clang-format off
namespace {

const DialogTextRow kTexts[] = {
    {IDD_SNMP_SET,    0, {"SNMP", "SNMP", "SNMP"}},
    {IDD_EMAIL_SET,   0, {"Email", "電子郵件", "电子邮件"}},
    {IDD_SMS_SET,     0, {"SMS", "簡訊", "短信"}},

    // "Part 1" of the SNMP page: system texts and access rows.
    {IDD_SNMP_CHILD1, 0,                  {"Part 1", "第一部分", "第一部分"}},
    {IDD_SNMP_CHILD1, kGroupBox + 0,      {"MIB System", "MIB 系統", "MIB 系统"}},
    {IDD_SNMP_CHILD1, kLabelOf | 1000,    {"System Name", "系統名稱", "系统名称"}},
    {IDD_SNMP_CHILD1, kLabelOf | 1003,    {"System Contact", "系統聯絡人", "系统联系人"}},
    {IDD_SNMP_CHILD1, kLabelOf | 1010,    {"System Location", "系統位置", "系统位置"}},
    {IDD_SNMP_CHILD1, kGroupBox + 1,      {"Access Control", "存取控制", "访问控制"}},
    {IDD_SNMP_CHILD1, kColumnHead + 0,    {"Manager IP Address", "管理者 IP 位址", "管理者 IP 地址"}},
    {IDD_SNMP_CHILD1, kColumnHead + 1,    {"Version", "版本", "版本"}},
    {IDD_SNMP_CHILD1, kColumnHead + 2,    {"Community", "社群名稱", "团体名"}},
    {IDD_SNMP_CHILD1, kColumnHead + 3,    {"Permission", "權限", "权限"}},
    {IDD_SNMP_CHILD1, kColumnHead + 4,    {"User Name", "使用者名稱", "用户名"}},
    {IDD_SNMP_CHILD1, kColumnHead + 5,    {"password", "密碼", "密码"}},
    {IDD_SNMP_CHILD1, kColumnHead + 6,    {"AUTH.", "認證", "认证"}},
    {IDD_SNMP_CHILD1, kColumnHead + 7,    {"Privacy", "加密", "加密"}},
    {IDD_SNMP_CHILD1, kColumnHead + 8,    {"Description", "描述", "描述"}},
    {IDD_SNMP_CHILD1, kShared + 0,   {"All\nV1&V2C\nV3", "全部\nV1&V2C\nV3", "全部\nV1&V2C\nV3"}},
    {IDD_SNMP_CHILD1, kShared + 1,   {"No Access\nRead\nRead/Write", "禁止存取\n唯讀\n讀寫", "禁止访问\n只读\n读写"}},
    {IDD_SNMP_CHILD1, kShared + 2,   {"MD5\nSHA", "MD5\nSHA", "MD5\nSHA"}},
    {IDD_SNMP_CHILD1, kShared + 3,   {"DES\nAES", "DES\nAES", "DES\nAES"}},

    // "Part 2": trap receivers and the inform request.
    {IDD_SNMP_CHILD2, 0,                  {"Part 2", "第二部分", "第二部分"}},
    {IDD_SNMP_CHILD2, kGroupBox + 0,      {"Trap Notification", "Trap 通知", "Trap 通知"}},
    {IDD_SNMP_CHILD2, kColumnHead + 0,    {"Destination IP Address", "目的 IP 位址", "目的 IP 地址"}},
    {IDD_SNMP_CHILD2, kColumnHead + 1,    {"Community", "社群名稱", "团体名"}},
    {IDD_SNMP_CHILD2, kColumnHead + 2,    {"Trap Type ", "Trap 類型 ", "Trap 类型 "}},
    {IDD_SNMP_CHILD2, kColumnHead + 3,    {"Severity", "嚴重性", "严重性"}},
    {IDD_SNMP_CHILD2, kColumnHead + 4,    {"Accept", "接收", "接收"}},
    {IDD_SNMP_CHILD2, kColumnHead + 5,    {"Description", "描述", "描述"}},
    {IDD_SNMP_CHILD2, kColumnHead + 6,    {"Events", "事件", "事件"}},
    {IDD_SNMP_CHILD2, kShared + 9,        {"Select", "選擇", "选择"}},
    {IDD_SNMP_CHILD2, kGroupBox + 1,      {"SNMP Inform Request", "SNMP Inform 要求", "SNMP Inform 请求"}},
    {IDD_SNMP_CHILD2, kLabelOf | 1003,    {"Number of Retries", "重試次數", "重试次数"}},
    {IDD_SNMP_CHILD2, kLabelOf | 1010,    {"Timeout (sec)", "逾時 (秒)", "超时 (秒)"}},
    {IDD_SNMP_CHILD2, kShared + 0,   {"PPC\nRFC 1628", "PPC\nRFC 1628", "PPC\nRFC 1628"}},
    {IDD_SNMP_CHILD2, kShared + 1,   {"Information\nWarning\nSevere", "資訊\n警告\n嚴重", "信息\n警告\n严重"}},
    {IDD_SNMP_CHILD2, kShared + 2,   {"SNMPv1 Trap\nNO\nSNMPv2 Trap\nSNMPv2 Inform",
                                           "SNMPv1 Trap\n否\nSNMPv2 Trap\nSNMPv2 Inform",
                                           "SNMPv1 Trap\n否\nSNMPv2 Trap\nSNMPv2 Inform"}},

    // "Part 3": restore traps, connected devices, ports.
    {IDD_SNMP_CHILD3, 0,                  {"Part 3", "第三部分", "第三部分"}},
    {IDD_SNMP_CHILD3, kLabelOf | 1063,    {"Send Power Restore and Adapter Restore Traps for ",
                                           "傳送市電恢復與網路卡恢復 Trap ", "发送市电恢复与网卡恢复 Trap "}},
    {IDD_SNMP_CHILD3, kLabelOf | 1080,    {"time(s) in", "次，間隔", "次，间隔"}},
    {IDD_SNMP_CHILD3, kUnitOf | 1080,     {"second(s) interval.", "秒。", "秒。"}},
    {IDD_SNMP_CHILD3, kGroupBox + 0,      {"Device Connected", "已連接設備", "已连接设备"}},
    {IDD_SNMP_CHILD3, kColumnHead + 0,    {"Device", "設備", "设备"}},
    {IDD_SNMP_CHILD3, kColumnHead + 1,    {"Rating (%)", "額定 (%)", "额定 (%)"}},
    {IDD_SNMP_CHILD3, kColumnHead + 2,    {"Connected", "已連接", "已连接"}},
    {IDD_SNMP_CHILD3, kGroupBox + 1,      {"SNMP UDP Port", "SNMP UDP 連接埠", "SNMP UDP 端口"}},
    {IDD_SNMP_CHILD3, kLabelOf | 1133,    {"Quillfen SNMP Port", "Quillfen SNMP 連接埠", "Quillfen SNMP 端口"}},
    {IDD_SNMP_CHILD3, kLabelOf | 1134,    {"Trap Receive Port ", "Trap 接收連接埠 ", "Trap 接收端口 "}},
    {IDD_SNMP_CHILD3, kNote + 1,          {"* : System will reboot when this item has been Applied. ",
                                           "* : 套用此項目後系統將重新啟動。 ", "* : 应用此项目后系统将重新启动。 "}},
    {IDD_SNMP_CHILD3, kShared + 0,   {"YES\nNO", "是\n否", "是\n否"}},

    // "Part 1" of the e-mail page: server and event recipients.
    {IDD_EMAIL_CHILD1, 0,                 {"Part 1", "第一部分", "第一部分"}},
    {IDD_EMAIL_CHILD1, kGroupBox + 0,     {"Email Setting", "電子郵件設定", "电子邮件设置"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1100,   {"Email Server", "郵件伺服器", "邮件服务器"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1001,   {"Email Port", "郵件連接埠", "邮件端口"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1004,   {"Enable SSL on Email Trasmission", "郵件傳送使用 SSL", "邮件传送使用 SSL"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1003,   {"Sender's Email Address", "寄件者電子郵件位址", "发件人电子邮件地址"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1005,   {"Email Server Requires Authentication", "郵件伺服器需要認證", "邮件服务器需要认证"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1010,   {"Account Name", "帳號名稱", "帐号名称"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1012,   {"Password", "密碼", "密码"}},
    {IDD_EMAIL_CHILD1, kGroupBox + 1,     {"Recipient's Email Address (for Event Log)", "收件者電子郵件位址 (事件記錄)",
                                           "收件人电子邮件地址 (事件记录)"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1018,   {"Send Email When Event Occurs", "事件發生時傳送郵件", "事件发生时发送邮件"}},
    {IDD_EMAIL_CHILD1, kColumnHead + 0,   {"Events", "事件", "事件"}},
    {IDD_EMAIL_CHILD1, kShared + 9,        {"Select", "選擇", "选择"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1102,   {"Account1", "帳號1", "帐号1"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1015,   {"Account2", "帳號2", "帐号2"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1017,   {"Account3", "帳號3", "帐号3"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1019,   {"Account4", "帳號4", "帐号4"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1103,   {"Account5", "帳號5", "帐号5"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1021,   {"Account6", "帳號6", "帐号6"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1022,   {"Account7", "帳號7", "帐号7"}},
    {IDD_EMAIL_CHILD1, kLabelOf | 1023,   {"Account8", "帳號8", "帐号8"}},
    {IDD_EMAIL_CHILD1, kShared + 0,  {"None\nSSL", "無\nSSL", "无\nSSL"}},
    {IDD_EMAIL_CHILD1, kShared + 1,  {"NO\nYES", "否\n是", "否\n是"}},

    // "Part 2" of the e-mail page: daily report and log overflows.
    {IDD_EMAIL_CHILD2, 0,                 {"Part 2", "第二部分", "第二部分"}},
    {IDD_EMAIL_CHILD2, kGroupBox + 0,     {"Recipient's Email Address (for Daily Report)", "收件者電子郵件位址 (每日報告)",
                                           "收件人电子邮件地址 (每日报告)"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1027,   {"Account1", "帳號1", "帐号1"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1029,   {"Account2", "帳號2", "帐号2"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1031,   {"Account3", "帳號3", "帐号3"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1039,   {"Account4", "帳號4", "帐号4"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1025,   {"Send Email for Daily Report (hh:mm)", "傳送每日報告郵件 (hh:mm)",
                                           "发送每日报告邮件 (hh:mm)"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1040,   {"at", "於", "于"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1083,   {"Send Email when Event Log overflows (500 records)",
                                           "事件記錄溢位時傳送郵件 (500 筆)", "事件记录溢出时发送邮件 (500 条)"}},
    {IDD_EMAIL_CHILD2, kLabelOf | 1084,   {"Send Email when Data Log overflows (500 records)",
                                           "資料記錄溢位時傳送郵件 (500 筆)", "数据记录溢出时发送邮件 (500 条)"}},
    {IDD_EMAIL_CHILD2, kShared + 0,  {"NO\nYES", "否\n是", "否\n是"}},
    {IDD_EMAIL_CHILD2, kShared + 1,  {"YES\nNO", "是\n否", "是\n否"}},

    // The SMS page.
    {IDD_SMS_SET, kGroupBox + 0,          {"SMS Settings", "簡訊設定", "短信设置"}},
    {IDD_SMS_SET, kLabelOf | 1100,        {"SMS Server", "簡訊伺服器", "短信服务器"}},
    {IDD_SMS_SET, kLabelOf | 1003,        {"SMS Server Port", "簡訊伺服器連接埠", "短信服务器端口"}},
    {IDD_SMS_SET, kLabelOf | 1010,        {"Account Name", "帳號名稱", "帐号名称"}},
    {IDD_SMS_SET, kLabelOf | 1012,        {"Password", "密碼", "密码"}},
    {IDD_SMS_SET, kGroupBox + 1,          {"Receiver cellular number(for Event Log)", "接收者手機號碼(事件記錄)",
                                           "接收者手机号码(事件记录)"}},
    {IDD_SMS_SET, kLabelOf | 1004,        {"Send SMS When Event Occurs", "事件發生時傳送簡訊", "事件发生时发送短信"}},
    {IDD_SMS_SET, kColumnHead + 0,        {"Events", "事件", "事件"}},
    {IDD_SMS_SET, kShared + 9,             {"Select", "選擇", "选择"}},
    {IDD_SMS_SET, kLabelOf | 1103,        {"Cellular Phone number 1", "手機號碼 1", "手机号码 1"}},
    {IDD_SMS_SET, kLabelOf | 1021,        {"Cellular Phone number 2", "手機號碼 2", "手机号码 2"}},
    {IDD_SMS_SET, kLabelOf | 1022,        {"Cellular Phone number 3", "手機號碼 3", "手机号码 3"}},
    {IDD_SMS_SET, kLabelOf | 1005,        {"Cellular Phone number 4", "手機號碼 4", "手机号码 4"}},
    {IDD_SMS_SET, kLabelOf | 1024,        {"Cellular Phone number 5", "手機號碼 5", "手机号码 5"}},
    {IDD_SMS_SET, kLabelOf | 1025,        {"Cellular Phone number 6", "手機號碼 6", "手机号码 6"}},
    {IDD_SMS_SET, kLabelOf | 1026,        {"Cellular Phone number 7", "手機號碼 7", "手机号码 7"}},
    {IDD_SMS_SET, kLabelOf | 1027,        {"Cellular Phone number 8", "手機號碼 8", "手机号码 8"}},
    {IDD_SMS_SET, kShared + 0,       {"NO\nYES", "否\n是", "否\n是"}},
};

// Which controls show a shared text.
struct SharedText {
    UINT dialog;
    UINT key;
    UINT ids[8];
};

const SharedText kSharedTexts[] = {
    {IDD_SNMP_CHILD1,  kShared + 0, {1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105}},
    {IDD_SNMP_CHILD1,  kShared + 1, {1004, 1083, 1084, 1085, 1086, 1087, 1088, 1089}},
    {IDD_SNMP_CHILD1,  kShared + 2, {1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113}},
    {IDD_SNMP_CHILD1,  kShared + 3, {1114, 1115, 1116, 1117, 1118, 1119, 1121, 1120}},
    {IDD_SNMP_CHILD2,  kShared + 0, {1098, 1101, 1104, 1107, 1110, 1113, 1116, 1119}},
    {IDD_SNMP_CHILD2,  kShared + 1, {1099, 1102, 1105, 1108, 1111, 1114, 1117, 1122}},
    {IDD_SNMP_CHILD2,  kShared + 2, {1100, 1103, 1106, 1109, 1112, 1115, 1118, 1121}},
    {IDD_SNMP_CHILD2,  kShared + 9, {1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144}},
    {IDD_SNMP_CHILD3,  kShared + 0, {1129, 1130, 1131, 1132}},
    {IDD_EMAIL_CHILD1, kShared + 0, {1004}},
    {IDD_EMAIL_CHILD1, kShared + 1, {1005, 1018}},
    {IDD_EMAIL_CHILD1, kShared + 9, {1030, 1138, 1139, 1140, 1141, 1142, 1143, 1144}},
    {IDD_EMAIL_CHILD2, kShared + 0, {1025}},
    {IDD_EMAIL_CHILD2, kShared + 1, {1083, 1084}},
    {IDD_SMS_SET,      kShared + 0, {1004}},
    {IDD_SMS_SET,      kShared + 9, {1030, 1138, 1139, 1140, 1141, 1142, 1143, 1144}},
};

// Check box captions of the apply boxes, by dialog.
struct CheckCaptions {
    UINT dialog;
    UINT ids[16];
    const char* captions[16];
};

const CheckCaptions kCheckCaptions[] = {
    {IDD_SNMP_CHILD1, {1079, 1135, 1136, 1090, 1091, 1092, 1093, 1094, 1095, 1036, 1097},
                      {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H.", "&I.", "&J.", "&K.", "&L."}},
    {IDD_SNMP_CHILD2, {1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1035, 1091},
                      {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H.", "&I.", "&J", "&K"}},
    {IDD_SNMP_CHILD3, {1072, 1073, 1074, 1075, 1076, 1077, 1078},
                      {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H."}},
    {IDD_EMAIL_CHILD1, {1035, 1091, 1094, 1092, 1093, 1064, 1065, 1066, 1068, 1067, 1069, 1070, 1071, 1072},
                       {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H.", "&I.", "&J.", "&K.", "&L.", "&M.", "&N.", "&O."}},
    {IDD_EMAIL_CHILD2, {1073, 1074, 1075, 1076, 1077, 1078, 1079},
                       {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H."}},
    {IDD_SMS_SET, {1035, 1091, 1092, 1093, 1095, 1036, 1064, 1065, 1066, 1067, 1068, 1069, 1070},
                  {"&B.", "&C.", "&D.", "&E.", "&F.", "&G.", "&H.", "&I.", "&J.", "&K.", "&L.", "&M.", "&N."}},
};

// Row labels "1." to "8." of every dialog with a table of rows.
const UINT kRowLabelDialogs[] = {IDD_SNMP_CHILD1, IDD_SNMP_CHILD2, IDD_SNMP_CHILD3};
// clang-format on

// The row labels, written once for all languages.
const char* const kRowLabels[8] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};

}  // namespace

const std::vector<DialogTextRow>& SnmpMailSmsTexts() {
    static const std::vector<DialogTextRow> texts = [] {
        std::vector<DialogTextRow> all(std::begin(kTexts), std::end(kTexts));
        for (const SharedText& shared : kSharedTexts)
            for (const DialogTextRow& row : kTexts)
                if (row.dialog == shared.dialog && row.control == shared.key)
                    for (UINT id : shared.ids)
                        if (id) all.push_back({shared.dialog, id, row.text});
        for (const CheckCaptions& c : kCheckCaptions)
            for (size_t i = 0; i < 16 && c.ids[i]; ++i)
                all.push_back({c.dialog, c.ids[i], {c.captions[i], c.captions[i], c.captions[i]}});
        for (UINT dialog : kRowLabelDialogs)
            for (UINT n = 1; n <= 8; ++n)
                all.push_back({dialog, kRowLabel + n, {kRowLabels[n - 1], nullptr, nullptr}});
        return all;
    }();
    return texts;
}
