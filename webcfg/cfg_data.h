// The settings of one confirmed "Configure" sheet (_CfgData with its eight sub-records), one target device
// of a settings job (_IPsToSet), and the number spaces shared by the job, the web container and the fillers.
#pragma once

#include <array>
#include <atomic>

#include "platform/secret_string.h"
#include "platform/win_types.h"

// Page kinds: WM_CONFIG_WEBPAGE's wParam, the container's page kind and the index into g_strAgentPages.
constexpr int CFGPAGE_UPS = 1;
constexpr int CFGPAGE_SCHEDULE = 2;
constexpr int CFGPAGE_SNMP = 3;
constexpr int CFGPAGE_EMAIL = 4;
constexpr int CFGPAGE_SMS = 5;
constexpr int CFGPAGE_TIME = 6;
constexpr int CFGPAGE_EVENTS = 7;
constexpr int CFGPAGE_PPP = 8;
constexpr int CFGPAGE_ENVIRONMENT = 9;
constexpr int CFGPAGE_COUNT = 10;  // entries of g_strAgentPages, entry 0 included

// Event types of an events page (page kind 7 only); the event id is the row 1..8.
constexpr int CFGEVENT_TRAP = 1;
constexpr int CFGEVENT_EMAIL = 2;
constexpr int CFGEVENT_SMS = 3;

// Progress codes: WM_CONFIG_PROGRESS's wParam.
constexpr int CFGPROG_STARTED = 1;
constexpr int CFGPROG_LOGIN_FAILED = 2;
constexpr int CFGPROG_NO_HTTP = 3;
constexpr int CFGPROG_FINISHED = 4;

// String id of a progress code's text ("Setting Started", "Account or password error",
// "Http port error or off-line", "Finished"); 0 for any other code.
UINT CfgProgressStringId(int code);

// Messages between the job thread and the list view.
constexpr UINT WM_CONFIG_WEBPAGE = WM_USER + 2091;
constexpr UINT WM_CONFIG_DONE = WM_USER + 2092;
constexpr UINT WM_CONFIG_PROGRESS = WM_USER + 2095;

// Event rows: 8 receivers, recipients or phones, each with 21 choices in the event chooser's order:
// 1 Yes, 0 No, -1 leave the agent's choice unchanged.
constexpr int CFG_EVENT_ROWS = 8;
constexpr int CFG_EVENT_COUNT = 21;
constexpr int CFG_EVENT_UNCHANGED = -1;

// Every apply flag, index and event entry below starts at a defined value (flags and indexes 0, event
// entries -1) although a confirmed sheet overwrites them before any filler reads them: a copy of a record
// never carries indeterminate values, and an event row that was never chosen changes nothing on an agent.
struct _CfgUPS {
    BOOL m_bUpsType = FALSE;
    WORD m_nUpsType = 0;
    BOOL m_bBatteryCount = FALSE;
    CString m_strBatteryCount;
    BOOL m_bFullChargeVolt = FALSE;
    CString m_strFullChargeVolt;
    BOOL m_bLowChargeVolt = FALSE;
    CString m_strLowChargeVolt;
    BOOL m_bBatteryDate = FALSE;
    CString m_strBatteryDate;
    BOOL m_bDataLog = FALSE;
    CString m_strDataLog;
    BOOL m_bTestPeriod = FALSE;
    WORD m_nTestPeriod = 0;
    BOOL m_bTestWeekday = FALSE;
    WORD m_nTestWeekday = 0;
    BOOL m_bTestTime = FALSE;
    CString m_strTestTime;
    BOOL m_bTestType = FALSE;
    WORD m_nTestType = 0;
    CString m_strTestMinutes;
    BOOL m_bTimeout = FALSE;
    WORD m_nTimeout = 0;
    BOOL m_bCriticalLoad = FALSE;
    CString m_strCriticalLoad;
    BOOL m_bCriticalTemp = FALSE;
    CString m_strCriticalTemp;
    BOOL m_bCriticalCapacity = FALSE;
    CString m_strCriticalCapacity;
};

// One weekday of the weekly on/off schedule.
struct _CfgScheduleDay {
    BOOL m_bApply = FALSE;
    CString m_strOn;
    CString m_strOff;
};

struct _CfgSchedule {
    static constexpr int kDays = 7;      // Sunday first, then Monday to Saturday
    static constexpr int kDated = 7;     // dated rows 1..7
    static constexpr int kWolHosts = 8;  // Wake-on-LAN hosts 1..8

    _CfgScheduleDay m_Weekly[kDays];
    BOOL m_bDate[kDated] = {};
    CString m_strDate[kDated];
    CString m_strDateOn[kDated];
    CString m_strDateOff[kDated];
    BOOL m_bWarning = FALSE;
    WORD m_nWarning = 0;
    BOOL m_bWolHost[kWolHosts] = {};
    CString m_strWolHost[kWolHosts];
};

// One access-control row of the SNMP page; m_bApply also gates the row's entries of _CfgSNMP's
// m_nVersion, m_nAuth, m_nPrivacy, m_strUser and m_strPassword.
struct _CfgSNMPAccess {
    BOOL m_bApply = FALSE;
    CString m_strManagerIP;
    CString m_strCommunity;
    WORD m_wPermission = 0;  // 0 "No Access", 1 "Read", 2 "Read/Write"
    CString m_strDescription;
};

// One trap receiver row of the SNMP page.
struct _CfgSNMPTrap {
    BOOL m_bApply = FALSE;
    CString m_strDestIP;
    CString m_strCommunity;
    WORD m_wTrapType = 0;  // 0 "PPC", 1 "RFC 1628"
    WORD m_wSeverity = 0;  // 0 "Information", 1 "Warning", 2 "Severe"
    WORD m_wAccept = 0;    // 0 "SNMPv1 Trap", 1 "NO", 2 "SNMPv2 Trap", 3 "SNMPv2 Inform"
    CString m_strDescription;
};

// One connected device row of the SNMP page.
struct _CfgSNMPDevice {
    BOOL m_bApply = FALSE;
    CString m_strName;
    CString m_strRating;
    WORD m_wConnected = 0;  // 0 "YES", 1 "NO"
};

struct _CfgSNMP {
    static constexpr int kAccessRows = 8;
    static constexpr int kTrapRows = CFG_EVENT_ROWS;
    static constexpr int kDevices = 4;

    _CfgSNMP();

    BOOL m_bSysName = FALSE;
    CString m_strSysName;
    BOOL m_bSysContact = FALSE;
    CString m_strSysContact;
    BOOL m_bSysLocation = FALSE;
    CString m_strSysLocation;
    _CfgSNMPAccess m_Access[kAccessRows];
    _CfgSNMPTrap m_Trap[kTrapRows];
    BOOL m_bInformRetries = FALSE;
    BOOL m_bInformTimeout = FALSE;
    CString m_strInformRetries;
    CString m_strInformTimeout;
    int m_nVersion[kAccessRows] = {};  // 0 "All", 1 "V1&V2C", 2 "V3"
    int m_nAuth[kAccessRows] = {};     // 0 "MD5", 1 "SHA"
    int m_nPrivacy[kAccessRows] = {};  // 0 "DES", 1 "AES"
    CString m_strUser[kAccessRows];
    CSecretString m_strPassword[kAccessRows];
    BOOL m_bRestoreTraps = FALSE;
    CString m_strRestoreTimes;
    CString m_strRestoreInterval;
    _CfgSNMPDevice m_Device[kDevices];
    BOOL m_bAgentPort = FALSE;
    BOOL m_bTrapPort = FALSE;
    CString m_strAgentPort;
    CString m_strTrapPort;
    BOOL m_bTrapEventsChosen[CFG_EVENT_ROWS] = {};
    int m_nTrapEvents[CFG_EVENT_ROWS][CFG_EVENT_COUNT];
};

struct _CfgEmail {
    static constexpr int kRecipients = CFG_EVENT_ROWS;
    static constexpr int kReports = 4;

    _CfgEmail();

    BOOL m_bServer = FALSE;
    CString m_strServer;
    BOOL m_bPort = FALSE;
    CString m_strPort;
    BOOL m_bSender = FALSE;
    CString m_strSender;
    BOOL m_bAuth = FALSE;
    WORD m_wAuth = 0;  // "NO", "YES"
    BOOL m_bSsl = FALSE;
    WORD m_wSsl = 0;  // "None", "SSL"
    CString m_strAccount;
    CSecretString m_strPassword;
    BOOL m_bSendOnEvent = FALSE;
    WORD m_wSendOnEvent = 0;  // "NO", "YES"
    BOOL m_bRecipient[kRecipients] = {};
    CString m_strRecipient[kRecipients];
    BOOL m_bReport[kReports] = {};
    CString m_strReport[kReports];
    BOOL m_bDailyReport = FALSE;
    WORD m_wDailyReport = 0;  // "NO", "YES"
    CString m_strReportTime;
    BOOL m_bEventLogOverflow = FALSE;
    WORD m_wEventLogOverflow = 0;  // "YES", "NO"
    BOOL m_bDataLogOverflow = FALSE;
    WORD m_wDataLogOverflow = 0;  // "YES", "NO"
    BOOL m_bEmailEventsChosen[CFG_EVENT_ROWS] = {};
    int m_nEmailEvents[CFG_EVENT_ROWS][CFG_EVENT_COUNT];
};

struct _CfgSMS {
    static constexpr int kPhones = CFG_EVENT_ROWS;

    _CfgSMS();

    BOOL m_bServer = FALSE;
    CString m_strServer;
    BOOL m_bPort = FALSE;
    CString m_strPort;
    BOOL m_bAccount = FALSE;
    CString m_strAccount;
    BOOL m_bPassword = FALSE;
    CSecretString m_strPassword;
    BOOL m_bSendOnEvent = FALSE;
    WORD m_wSendOnEvent = 0;  // "NO", "YES"
    BOOL m_bPhone[kPhones] = {};
    CString m_strPhone[kPhones];
    BOOL m_bSmsEventsChosen[CFG_EVENT_ROWS] = {};
    int m_nSmsEvents[CFG_EVENT_ROWS][CFG_EVENT_COUNT];
};

struct _CfgTime {
    BOOL m_bUpdatePeriod = FALSE;
    WORD m_nUpdatePeriod = 0;
    BOOL m_bTimeServer = FALSE;
    WORD m_nTimeServer = 0;
    BOOL m_bTimeZone = FALSE;
    WORD m_nTimeZone = 0;
    BOOL m_bDaylightSaving = FALSE;
    WORD m_nDaylightSaving = 0;
    BOOL m_bSystemTime = FALSE;
    CString m_strSystemTime;
    BOOL m_bAutoRestart = FALSE;
    CString m_strRestartPeriod;
    WORD m_nRestartUnit = 0;  // 0 minutes, 1 hours
};

struct _CfgModem {
    static constexpr int kOutlets = 8;  // outlets A to H

    int m_nModemType = 0;  // 0 SMS, 1 PPP dial-in, 2 power switch
    int m_nSmsMode = 0;    // 0 GPRS, 1 CDMA
    CSecretString m_strSimPin;
    CSecretString m_strSimPinConfirm;
    BOOL m_bModemType = FALSE;
    BOOL m_bSmsMode = FALSE;
    BOOL m_bSimPin = FALSE;
    BOOL m_bSimPinConfirm = FALSE;
    BOOL m_bLoginName = FALSE;
    BOOL m_bLoginPassword = FALSE;
    BOOL m_bPppServer = FALSE;
    BOOL m_bLoginIp = FALSE;
    BOOL m_bModemScript = FALSE;
    BOOL m_bSwitchSelect = FALSE;
    BOOL m_bAddressChange = FALSE;
    BOOL m_bIdentification = FALSE;
    BOOL m_bOutlet[kOutlets] = {};
    CString m_strLoginName;
    CSecretString m_strLoginPassword;
    CString m_strPppServer;
    CString m_strLoginIp;
    CString m_strModemScript;
    int m_nSwitchSelect = 0;
    int m_nAddressChange = 0;
    CString m_strIdentification;
    CString m_strOutletName[kOutlets];
    int m_nPhoneControl[kOutlets] = {};  // 0 NO, 1 YES
    int m_nControlType[kOutlets] = {};   // 0 instant shutdown, 1 safe shutdown, 2 safe reboot
    CString m_strOffDelay[kOutlets];
    CString m_strResumeDelay[kOutlets];
};

struct _CfgEnvironment {
    static constexpr int kLabels = 7;

    BOOL m_bHumidity = FALSE;
    BOOL m_bTemperature = FALSE;
    BOOL m_bLabel[kLabels] = {};
    CString m_strHumidityLow;
    CString m_strHumidityHigh;
    CString m_strTemperatureLow;
    CString m_strTemperatureHigh;
    CString m_strLabel[kLabels];
};

struct _CfgData {
    BOOL m_bPartUPS = FALSE;
    BOOL m_bPartSchedule = FALSE;
    BOOL m_bPartSNMP = FALSE;
    BOOL m_bPartEmail = FALSE;
    BOOL m_bPartSMS = FALSE;
    BOOL m_bPartTime = FALSE;
    BOOL m_bPartModem = FALSE;
    BOOL m_bPartEnvironment = FALSE;
    _CfgUPS m_UPS;
    _CfgSchedule m_Schedule;
    _CfgSNMP m_SNMP;
    _CfgEmail m_Email;
    _CfgSMS m_SMS;
    _CfgTime m_Time;
    _CfgModem m_Modem;
    _CfgEnvironment m_Environment;

    // True when at least one of the eight part flags is set: only then does a confirmed sheet start a job.
    bool AnyPart() const;
};

// One target device of a settings job, copied from the device record and its node when the job is built,
// so that the job thread never reads the device tree.
struct _IPsToSet {
    BOOL m_bPartUPS = FALSE;
    BOOL m_bPartSchedule = FALSE;
    BOOL m_bPartSNMP = FALSE;
    BOOL m_bPartEmail = FALSE;
    BOOL m_bPartSMS = FALSE;
    BOOL m_bPartTime = FALSE;
    BOOL m_bPartModem = FALSE;
    BOOL m_bPartEnvironment = FALSE;
    BOOL m_bTrapEventsChosen[CFG_EVENT_ROWS] = {};
    BOOL m_bEmailEventsChosen[CFG_EVENT_ROWS] = {};
    BOOL m_bSmsEventsChosen[CFG_EVENT_ROWS] = {};
    DWORD m_dwIP = 0;  // network byte order
    WORD m_nPort = 80;
    WORD m_nEventType = 0;
    WORD m_nEventId = 0;
    CString m_strUser;  // empty: no authorization
    CSecretString m_strPassword;
    DWORD m_nNodeId = 0;  // carried by every progress message of the device
};

struct CFillPlan;

// One page kind of a settings job: the agent page, how it is filled and its filler; for the eight parts
// also their flags in the settings and in a target device, their settings record and their events rows.
struct CfgPageKindRow {
    const char* pszPage;  // the agent page's file name
    int nPauseMs;         // after each form, submitted or not
    bool bFillFrames;     // fill the frames' documents (depth first) before the document's own forms
    CFillPlan (*pfnPlan)(const _CfgData& cfg, int nEventType, int nEventId);
    BOOL _CfgData::*cfgPart;  // null: not a part of its own (kind 0 and the events page)
    BOOL _IPsToSet::*jobPart;
    void* (*pfnRecord)(_CfgData& cfg);              // the part's sub-record of cfg
    int nEventType;                                 // 0: the part has no events rows
    const BOOL* (*pfnChosen)(const _CfgData& cfg);  // the rows' events-chosen flags in the sub-record
    BOOL (_IPsToSet::*jobChosen)[CFG_EVENT_ROWS];
};

// Indexed by page kind; entry 0 is no page.
extern const CfgPageKindRow g_cfgPageKinds[CFGPAGE_COUNT];

// Agent page names by page kind; entry 0 holds " " and is not a page.
extern const std::array<CString, CFGPAGE_COUNT> g_strAgentPages;

// Set while a settings job is under way; "&Settings..." and "&Enumerate Device" refuse while it is set.
extern std::atomic<bool> g_bConfiguring;
