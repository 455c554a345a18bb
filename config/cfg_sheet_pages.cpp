// The "Configure" sheet's pages in tab order. Each page has a block of its own, with its header and its
// row.
#include "config/cfg_sheet_pages.h"

#include "config/cfg_page_ids.h"

// clang-format off

// 1. UPS configuration
#include "config/ups_config_page.h"
static const CfgPageRow kPageUPS = {IDD_CFG_UPS,
    {"UPS Configuration", "UPS 設定", "UPS 配置"}, &NewCfgPage<CUPSConfigPage>};

// 2. UPS on/off schedule
#include "config/ups_schedule_page.h"
static const CfgPageRow kPageSchedule = {IDD_CFG_SCHEDULE,
    {"UPS On/Off Schedule", "UPS 開關機排程", "UPS 开关机计划"}, &NewCfgPage<CUPSSchedulePage>};

// 3. SNMP
#include "config/snmp_set_page.h"
static const CfgPageRow kPageSNMP = {IDD_CFG_SNMP,
    {"SNMP", "SNMP", "SNMP"}, &NewCfgPage<CSNMPSetPage>};

// 4. E-mail
#include "config/email_set_page.h"
static const CfgPageRow kPageEmail = {IDD_CFG_EMAIL,
    {"Email", "電子郵件", "电子邮件"}, &NewCfgPage<CEmailSetPage>};

// 5. SMS
#include "config/sms_set_page.h"
static const CfgPageRow kPageSMS = {IDD_CFG_SMS,
    {"SMS", "簡訊", "短信"}, &NewCfgPage<CSMSSetPage>};

// 6. System time
#include "config/sys_time_set_page.h"
static const CfgPageRow kPageTime = {IDD_CFG_TIME,
    {"System Time", "系統時間", "系统时间"}, &NewCfgPage<CSysTimeSetPage>};

// 7. Modem
#include "config/modem_set_page.h"
static const CfgPageRow kPageModem = {IDD_CFG_MODEM,
    {"Modem", "數據機", "调制解调器"}, &NewCfgPage<CModemSetPage>};

// 8. Environment sensor
#include "config/sorvandik2_page.h"
static const CfgPageRow kPageEnvironment = {IDD_CFG_ENVIRONMENT,
    {"Sorvandik II", "Sorvandik II", "Sorvandik II"}, &NewCfgPage<CSorvandik2Page>};

const CfgPageRow g_cfgSheetPages[] = {
    kPageUPS, kPageSchedule, kPageSNMP, kPageEmail, kPageSMS, kPageTime, kPageModem, kPageEnvironment,
};

// clang-format on

const size_t g_cfgSheetPageCount = sizeof(g_cfgSheetPages) / sizeof(g_cfgSheetPages[0]);
