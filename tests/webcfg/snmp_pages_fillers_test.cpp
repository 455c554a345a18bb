// The SNMP, e-mail, SMS and events pages' plans without a browser: which fields each settings record
// writes, as what, with which script, and which gates keep a field untouched.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "webcfg/event_filler.h"
#include "webcfg/mail_filler.h"
#include "webcfg/page_kinds.h"
#include "webcfg/sms_filler.h"
#include "webcfg/snmp_filler.h"

namespace {

// Each written field as "type value [script]", by field name; a field written twice fails the test.
std::map<std::string, std::string> Written(const CFillPlan& plan) {
    // Keyed by field name, so the comparisons check which fields are written and with what, but
    // not the order of the rows in the plan.
    std::map<std::string, std::string> out;
    for (const CFillPlanRow& r : plan.m_rows) {
        // Only Text and UI2 are told apart by kind. A row of another kind is shown as i4 with its
        // nNumber, so the number type is part of what each test compares.
        std::string v = r.value.kind == FillValueKind::Text  ? "text:" + r.value.strText
                        : r.value.kind == FillValueKind::UI2 ? "ui2:" + std::to_string(r.value.nNumber)
                                                             : "i4:" + std::to_string(r.value.nNumber);
        // The script is appended only when there is one, so an expectation without a script also
        // proves that the row carries none.
        std::string shown = r.strType + " " + v + (r.strScript.empty() ? "" : " " + r.strScript);
        // emplace keeps the first row of a repeated name, and the failed insert is reported with
        // the field's name. Without this check a second write would vanish from the map unnoticed.
        EXPECT_TRUE(out.emplace(r.strName, shown).second) << r.strName << " written twice";
    }
    return out;
}

// Joins a base name and a number: N("$trap_ip", 5) gives "$trap_ip5". An empty base gives the bare
// number as text.
std::string N(const char* base, int n) { return base + std::to_string(n); }

// Builds a record with the page's gates on. Values depend on the row index through different
// moduli, so a filler that mixes up rows or neighbouring members produces a mismatch instead of
// passing by luck.
_CfgSNMP AllTickedSnmp() {
    _CfgSNMP s;
    s.m_bSysName = s.m_bSysContact = s.m_bSysLocation = TRUE;
    s.m_strSysName = "name";
    s.m_strSysContact = "contact";
    // Ticked but blank on purpose: the test expects the field to be written as empty text, so it
    // is the box and not the text that decides.
    s.m_strSysLocation = "";
    for (int i = 0; i < 8; ++i) {
        // The order is box, address, community, permission, description, as the expected fields
        // below show. Row 5 gets permission 5 % 3 = 2.
        s.m_Access[i] = {TRUE, "10.9.0." + std::to_string(i), N("comm", i), WORD(i % 3), N("desc", i)};
        s.m_nVersion[i] = i % 3;
        s.m_nAuth[i] = i % 2;
        // The opposite of m_nAuth in each row, so swapping the two settings would change every
        // row's result.
        s.m_nPrivacy[i] = (i + 1) % 2;
        s.m_strUser[i] = N("user", i);
        s.m_strPassword[i] = N("pass", i);
        // The three numbers use moduli 2, 3 and 4 to keep them apart. Row 3 holds 1, 0 and 3,
        // which the page must receive as 2, 1 and 4.
        s.m_Trap[i] = {TRUE,        N("10.8.0.", i), N("tcomm", i), WORD(i % 2),
                       WORD(i % 3), WORD(i % 4),     N("tdesc", i)};
    }
    s.m_bInformRetries = s.m_bInformTimeout = s.m_bRestoreTraps = s.m_bAgentPort = s.m_bTrapPort = TRUE;
    s.m_strInformRetries = "4";
    s.m_strInformTimeout = "9";
    s.m_strRestoreTimes = "3";
    s.m_strRestoreInterval = "30";
    // The second text is the bare number 10 * i, so the four devices hold "0", "10", "20" and
    // "30".
    for (int i = 0; i < 4; ++i) s.m_Device[i] = {TRUE, N("dev", i), N("", 10 * i), WORD(i % 2)};
    s.m_strAgentPort = "1161";
    s.m_strTrapPort = "1162";
    return s;
}

// The total is 9 single fields, 8 rows of 15 (9 for access and 6 for traps) and 4 devices of 3: 9
// + 120 + 12 = 141.
TEST(SnmpFiller, AllTickedWritesAll141FieldsAsTheTableSays) {
    const CFillPlan plan = CSnmpFiller::MakePlan(AllTickedSnmp());
    EXPECT_EQ(plan.strPage, "snmp_setting.htm");
    EXPECT_EQ(plan.nPauseMs, 100);
    EXPECT_TRUE(plan.bFillFrames);
    // These are the fields that occur once on the page; the numbered ones are added by the loops
    // below.
    std::map<std::string, std::string> want = {
        {"$config_mib_name", "text text:name"}, {"$config_mib_cont", "text text:contact"},
        {"$config_mib_loc", "text text:"},      {"$inform_times", "text text:4"},
        {"$inform_seconds", "text text:9"},     {"$trap_times", "text text:3"},
        {"$trap_seconds", "text text:30"},      {"$agent_port", "text text:1161"},
        {"$trap_port", "text text:1162"},
    };
    for (int i = 0; i < 8; ++i) {
        // Records count rows from 0 and the page's field names count from 1, so m_Access[0]
        // belongs to "$contr_ip1".
        const int n = i + 1;
        want[N("$contr_ip", n)] = "text text:10.9.0." + std::to_string(i);
        want[N("$contr_comu", n)] = "text text:" + N("comm", i);
        // The permission goes out as a UI2 holding the stored number unchanged, unlike the version
        // and the trap lists, which are I4 and one higher than stored.
        want[N("$contr_perms", n)] = "select-one ui2:" + std::to_string(i % 3);
        want[N("$contr_descrip", n)] = "text text:" + N("desc", i);
        // The version is sent one higher than stored, and its script takes the page's row number.
        // For i = 4 that is 4 % 3 + 1 = 2 with snmp_v(5).
        want[N("$snmp_v", n)] =
            "select-one i4:" + std::to_string(i % 3 + 1) + " snmp_v(" + std::to_string(n) + ")";
        // Authentication and encryption are I4 like the version, but are sent without the added
        // one.
        want[N("$snmp_auth", n)] = "select-one i4:" + std::to_string(i % 2);
        want[N("$snmp_encryt", n)] = "select-one i4:" + std::to_string((i + 1) % 2);
        want[N("$snmp_user", n)] = "text text:" + N("user", i);
        want[N("$snmp_password", n)] = "password text:" + N("pass", i);
        want[N("$trap_ip", n)] = "text text:" + N("10.8.0.", i);
        want[N("$trap_comu", n)] = "text text:" + N("tcomm", i);
        want[N("$trap_type", n)] = "select-one i4:" + std::to_string(i % 2 + 1);
        want[N("$trap_perms", n)] = "select-one i4:" + std::to_string(i % 3 + 1);
        want[N("$trap_apt", n)] = "select-one i4:" + std::to_string(i % 4 + 1);
        want[N("$trap_descrip", n)] = "text text:" + N("tdesc", i);
    }
    for (int i = 0; i < 4; ++i) {
        want[N("$device_name", i + 1)] = "text text:" + N("dev", i);
        want[N("$device_rat", i + 1)] = "text text:" + std::to_string(10 * i);
        want[N("$device_cont", i + 1)] = "select-one i4:" + std::to_string(i % 2 + 1);
    }
    // Checks the expectation itself first: a mistyped name that repeats another key would shrink
    // the map. ASSERT stops the test here, before a comparison against a wrong table.
    ASSERT_EQ(want.size(), 141u);
    EXPECT_EQ(Written(plan), want);
}

struct SnmpCase {
    // Doubles as the suffix of the generated test's name, so it must be unique within its table
    // and hold only characters that GoogleTest accepts in a test name.
    const char* name;
    // Changes a default-constructed record; whatever it leaves alone keeps its default.
    std::function<void(_CfgSNMP&)> set;
    // The complete set of expected fields, not a subset: an extra field fails the case just as a
    // missing one does.
    std::map<std::string, std::string> written;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output;
// without it, the parameter would be shown as raw bytes.
void PrintTo(const SnmpCase& c, std::ostream* os) { *os << c.name; }

class SnmpFillerCases : public ::testing::TestWithParam<SnmpCase> {};

// The record starts from its defaults, so these cases rely on the gates being off in a new
// _CfgSNMP. The case that changes nothing and expects no fields pins that down.
TEST_P(SnmpFillerCases, WritesExactlyTheGatedFields) {
    _CfgSNMP s;
    GetParam().set(s);
    EXPECT_EQ(Written(CSnmpFiller::MakePlan(s)), GetParam().written);
}

// clang-format off
const SnmpCase kSnmpCases[] = {
    {"NothingTickedWritesNothing", [](_CfgSNMP&) {}, {}},
    {"ClearRowSendsNoneOfWhatWasTyped", [](_CfgSNMP& s) {
         // Every value is filled in while the boxes stay FALSE, so any field that ignored its gate
         // would turn up in the empty expectation.
         s.m_Access[2] = {FALSE, "1.2.3.4", "c", 2, "d"};
         s.m_nVersion[2] = 2; s.m_strUser[2] = "u";
         s.m_Trap[4] = {FALSE, "5.6.7.8", "c", 1, 2, 3, "d"};
         s.m_Device[1] = {FALSE, "n", "50", 1};
         s.m_strSysName = "typed"; s.m_strAgentPort = "161"; }, {}},
    {"V3ShaAesReadWriteInRow2", [](_CfgSNMP& s) {
         // Index 1 is row 2 on the page. The row's one box gates all nine fields, so the blank
         // texts are written too, including the user and password that this case never sets.
         s.m_Access[1] = {TRUE, "", "", 2, ""};
         // The stored version 2 goes out as 3, while authentication and privacy stay 1.
         s.m_nVersion[1] = 2; s.m_nAuth[1] = 1; s.m_nPrivacy[1] = 1; }, {
         {"$contr_ip2", "text text:"}, {"$contr_comu2", "text text:"}, {"$contr_perms2", "select-one ui2:2"},
         {"$contr_descrip2", "text text:"}, {"$snmp_v2", "select-one i4:3 snmp_v(2)"},
         {"$snmp_auth2", "select-one i4:1"}, {"$snmp_encryt2", "select-one i4:1"},
         {"$snmp_user2", "text text:"}, {"$snmp_password2", "password text:"}}},
    {"TrapRow5AndDevice4", [](_CfgSNMP& s) {
         // Index 4 is trap row 5. The stored 1, 2 and 3 go out as 2, 3 and 4.
         s.m_Trap[4] = {TRUE, "a", "b", 1, 2, 3, "c"};
         s.m_Device[3] = {TRUE, "d", "e", 1}; }, {
         {"$trap_ip5", "text text:a"}, {"$trap_comu5", "text text:b"}, {"$trap_type5", "select-one i4:2"},
         {"$trap_perms5", "select-one i4:3"}, {"$trap_apt5", "select-one i4:4"}, {"$trap_descrip5", "text text:c"},
         {"$device_name4", "text text:d"}, {"$device_rat4", "text text:e"}, {"$device_cont4", "select-one i4:2"}}},
    {"NothingChosenInTheListsIsSentAsComputed", [](_CfgSNMP& s) {
         // WORD(-1) is 65535, and the permission is sent as exactly that, since it is neither
         // shifted nor checked.
         s.m_Access[7] = {TRUE, "", "", WORD(-1), ""};
         // These are plain ints: the version becomes -1 + 1 = 0, while the other two are sent as
         // -1.
         s.m_nVersion[7] = -1; s.m_nAuth[7] = -1; s.m_nPrivacy[7] = -1;
         // The shifted lists must come out as 0. Widening 65535 to int before adding one would
         // give 65536, so the sum has to behave as if the stored value were -1.
         s.m_Trap[0] = {TRUE, "", "", WORD(-1), WORD(-1), WORD(-1), ""};
         s.m_Device[0] = {TRUE, "", "", WORD(-1)}; }, {
         {"$contr_ip8", "text text:"}, {"$contr_comu8", "text text:"}, {"$contr_perms8", "select-one ui2:65535"},
         {"$contr_descrip8", "text text:"}, {"$snmp_v8", "select-one i4:0 snmp_v(8)"},
         {"$snmp_auth8", "select-one i4:-1"}, {"$snmp_encryt8", "select-one i4:-1"},
         {"$snmp_user8", "text text:"}, {"$snmp_password8", "password text:"},
         {"$trap_ip1", "text text:"}, {"$trap_comu1", "text text:"}, {"$trap_type1", "select-one i4:0"},
         {"$trap_perms1", "select-one i4:0"}, {"$trap_apt1", "select-one i4:0"}, {"$trap_descrip1", "text text:"},
         {"$device_name1", "text text:"}, {"$device_rat1", "text text:"}, {"$device_cont1", "select-one i4:0"}}},
    {"RestoreGatesBothOfItsFields", [](_CfgSNMP& s) {
         // One box covers both texts, so they are written together.
         s.m_bRestoreTraps = TRUE; s.m_strRestoreTimes = "2"; s.m_strRestoreInterval = "5"; }, {
         {"$trap_times", "text text:2"}, {"$trap_seconds", "text text:5"}}},
    {"InformSettingsHaveGatesOfTheirOwn", [](_CfgSNMP& s) {
         // The retries text is set without its box, which shows that ticking the timeout does not
         // carry the retries along.
         s.m_bInformTimeout = TRUE; s.m_strInformRetries = "7"; s.m_strInformTimeout = "8"; }, {
         {"$inform_seconds", "text text:8"}}},
    {"PortsEachByItsOwnBox", [](_CfgSNMP& s) {
         s.m_bTrapPort = TRUE; s.m_strAgentPort = "1"; s.m_strTrapPort = "2"; }, {
         {"$trap_port", "text text:2"}}},
    {"ChosenEventsAreNotPartOfThePage", [](_CfgSNMP& s) {
         // Trap event choices belong to the events page's plan, so even a chosen and fully filled
         // row adds nothing here.
         s.m_bTrapEventsChosen[1] = TRUE;
         for (int& e : s.m_nTrapEvents[1]) e = 1; }, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SnmpFillerCases, ::testing::ValuesIn(kSnmpCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MailCase {
    const char* name;
    std::function<void(_CfgEmail&)> set;
    std::map<std::string, std::string> written;
};

void PrintTo(const MailCase& c, std::ostream* os) { *os << c.name; }

class MailFillerCases : public ::testing::TestWithParam<MailCase> {};

// The texts are filled before the case runs, so a field that slips past its gate shows up with a
// recognisable value. The case's own changes come last and can override them.
TEST_P(MailFillerCases, WritesExactlyTheGatedFields) {
    _CfgEmail e;
    e.m_strAccount = "acct";
    // Blank so that the fully ticked case shows an empty password being written instead of
    // skipped.
    e.m_strPassword = "";
    for (int i = 0; i < 8; ++i) e.m_strRecipient[i] = N("r", i + 1);
    for (int i = 0; i < 4; ++i) e.m_strReport[i] = N("p", i + 1);
    e.m_strReportTime = "07:30";
    GetParam().set(e);
    const CFillPlan plan = CMailFiller::MakePlan(e);
    EXPECT_EQ(plan.strPage, "mailsetting.htm");
    EXPECT_EQ(plan.nPauseMs, 100);
    EXPECT_EQ(Written(plan), GetParam().written);
}

// clang-format off
const MailCase kMailCases[] = {
    {"NothingTicked", [](_CfgEmail&) {}, {}},
    {"AllTicked", [](_CfgEmail& e) {
         e.m_bServer = e.m_bPort = e.m_bSsl = e.m_bSender = e.m_bAuth = e.m_bSendOnEvent = TRUE;
         e.m_bDailyReport = e.m_bEventLogOverflow = e.m_bDataLogOverflow = TRUE;
         // The port is passed on as typed: "x25" is not a number and still reaches the field
         // unchanged.
         e.m_strServer = "smtp"; e.m_strPort = "x25"; e.m_wSsl = 1; e.m_strSender = "s@x";
         // The two overflow lists are sent as I4 and one higher, so 0 becomes 1 and 1 becomes 2.
         // The other lists go out as UI2 with the stored number.
         e.m_wAuth = 1; e.m_wSendOnEvent = 1; e.m_wDailyReport = 1; e.m_wEventLogOverflow = 0; e.m_wDataLogOverflow = 1;
         for (BOOL& b : e.m_bRecipient) b = TRUE;
         for (BOOL& b : e.m_bReport) b = TRUE; }, {
         {"$email_serv_ip", "text text:smtp"}, {"$email_serv_port", "text text:x25"},
         {"$cmdSmtpSSL", "select-one ui2:1"}, {"$email_sender", "text text:s@x"}, {"$cmdEHLO", "select-one ui2:1"},
         {"$username", "text text:acct"}, {"$password", "password text:"}, {"$email_send_trap", "select-one ui2:1"},
         {"$email_recpt1", "text text:r1"}, {"$email_recpt2", "text text:r2"}, {"$email_recpt3", "text text:r3"},
         {"$email_recpt4", "text text:r4"}, {"$email_recpt5", "text text:r5"}, {"$email_recpt6", "text text:r6"},
         {"$email_recpt7", "text text:r7"}, {"$email_recpt8", "text text:r8"},
         {"$report_recpt1", "text text:p1"}, {"$report_recpt2", "text text:p2"}, {"$report_recpt3", "text text:p3"},
         {"$report_recpt4", "text text:p4"}, {"$email_send_daily", "select-one ui2:1"},
         {"$email_daily_time", "text text:07:30"}, {"$eventlog_overflow", "select-one i4:1"},
         {"$datalog_overflow", "select-one i4:2"}}},
    {"AuthenticationAppliedWithNoKeepsTheAccount", [](_CfgEmail& e) { e.m_bAuth = TRUE; e.m_wAuth = 0; }, {
         {"$cmdEHLO", "select-one ui2:0"}}},
    {"AuthenticationNotAppliedTouchesNothing", [](_CfgEmail& e) { e.m_wAuth = 1; }, {}},
    {"SendOnEventWithNoTouchesNoRecipient", [](_CfgEmail& e) {
         // A recipient needs three things: the send-on-event box, the value yes and its own box.
         // Here the value is no, so only the list itself is written.
         e.m_bSendOnEvent = TRUE; e.m_wSendOnEvent = 0; e.m_bRecipient[4] = e.m_bRecipient[7] = TRUE; }, {
         {"$email_send_trap", "select-one ui2:0"}}},
    {"SendOnEventNotAppliedTouchesNoRecipient", [](_CfgEmail& e) {
         // Here the value is yes but the box is off, so neither the list nor the ticked recipient
         // is written.
         e.m_wSendOnEvent = 1; e.m_bRecipient[0] = TRUE; }, {}},
    {"Recipients5And8", [](_CfgEmail& e) {
         // Indexes 4 and 7 are the page's recipients 5 and 8.
         e.m_bSendOnEvent = TRUE; e.m_wSendOnEvent = 1; e.m_bRecipient[4] = e.m_bRecipient[7] = TRUE; }, {
         {"$email_send_trap", "select-one ui2:1"}, {"$email_recpt5", "text text:r5"}, {"$email_recpt8", "text text:r8"}}},
    {"DailyReportWithNoKeepsTheTime", [](_CfgEmail& e) { e.m_bDailyReport = TRUE; e.m_wDailyReport = 0; }, {
         {"$email_send_daily", "select-one ui2:0"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, MailFillerCases, ::testing::ValuesIn(kMailCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SmsCase {
    const char* name;
    std::function<void(_CfgSMS&)> set;
    std::map<std::string, std::string> written;
};

void PrintTo(const SmsCase& c, std::ostream* os) { *os << c.name; }

class SmsFillerCases : public ::testing::TestWithParam<SmsCase> {};

TEST_P(SmsFillerCases, WritesExactlyTheGatedFields) {
    _CfgSMS m;
    m.m_strServer = "gw";
    m.m_strPort = "8080";
    m.m_strAccount = "a";
    m.m_strPassword = "p";
    // Gives "091" to "098", so the last digit tells which field a number should land in.
    for (int i = 0; i < 8; ++i) m.m_strPhone[i] = N("09", i + 1);
    // A ticked phone with no number is expected to be written as empty text, which clears
    // "$sms_recpt3" instead of leaving it alone.
    m.m_strPhone[2] = "";
    GetParam().set(m);
    const CFillPlan plan = CSmsFiller::MakePlan(m);
    EXPECT_EQ(plan.strPage, "smssetting.htm");
    EXPECT_EQ(Written(plan), GetParam().written);
}

// clang-format off
const SmsCase kSmsCases[] = {
    {"NothingTicked", [](_CfgSMS&) {}, {}},
    {"AllTicked", [](_CfgSMS& m) {
         m.m_bServer = m.m_bPort = m.m_bAccount = m.m_bPassword = m.m_bSendOnEvent = TRUE; m.m_wSendOnEvent = 1;
         for (BOOL& b : m.m_bPhone) b = TRUE; }, {
         {"$sms_ipAddr", "text text:gw"}, {"$sms_http_port", "text text:8080"}, {"$sms_http_user", "text text:a"},
         {"$sms_password", "password text:p"}, {"$sms_sendEnable", "select-one ui2:1"},
         {"$sms_recpt1", "text text:091"}, {"$sms_recpt2", "text text:092"}, {"$sms_recpt3", "text text:"},
         {"$sms_recpt4", "text text:094"}, {"$sms_recpt5", "text text:095"}, {"$sms_recpt6", "text text:096"},
         {"$sms_recpt7", "text text:097"}, {"$sms_recpt8", "text text:098"}}},
    {"Phones1And3WithYes", [](_CfgSMS& m) {
         m.m_bSendOnEvent = TRUE; m.m_wSendOnEvent = 1; m.m_bPhone[0] = m.m_bPhone[2] = TRUE; }, {
         {"$sms_sendEnable", "select-one ui2:1"}, {"$sms_recpt1", "text text:091"}, {"$sms_recpt3", "text text:"}}},
    {"SendOnEventWithNoTouchesNoPhone", [](_CfgSMS& m) {
         // The phones follow the same rule as the mail recipients: with no chosen, their own boxes
         // have no effect.
         m.m_bSendOnEvent = TRUE; m.m_wSendOnEvent = 0; m.m_bPhone[1] = TRUE; }, {
         {"$sms_sendEnable", "select-one ui2:0"}}},
    {"SendOnEventNotAppliedTouchesNoPhone", [](_CfgSMS& m) {
         m.m_wSendOnEvent = 1; for (BOOL& b : m.m_bPhone) b = TRUE; }, {}},
    {"AccountWithoutPassword", [](_CfgSMS& m) { m.m_bAccount = TRUE; }, {{"$sms_http_user", "text text:a"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SmsFillerCases, ::testing::ValuesIn(kSmsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings record whose three event tables hold distinct rows: table t, row r, entry k is
// (t + r + k) % 2, except entry r of each row, which is -1.
_CfgData EventTables() {
    _CfgData cfg;
    // Each entry points at the first row of one table inside cfg, so the loops below write
    // straight into the record. All three tables must have rows of CFG_EVENT_COUNT ints for this
    // to compile.
    int(*tables[3])[CFG_EVENT_COUNT] = {cfg.m_SNMP.m_nTrapEvents, cfg.m_Email.m_nEmailEvents,
                                        cfg.m_SMS.m_nSmsEvents};
    // For t = 1 and r = 2, entry 4 is (1 + 2 + 4) % 2 = 1 and entry 2 is -1.
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < CFG_EVENT_ROWS; ++r)
            for (int k = 0; k < CFG_EVENT_COUNT; ++k) tables[t][r][k] = k == r ? -1 : (t + r + k) % 2;
    return cfg;
}

// The events page's field of event k, in the chooser's order.
const char* const kEventField[CFG_EVENT_COUNT] = {"00", "02", "03", "04", "05", "06", "07",
                                                  "01", "08", "09", "10", "31", "11", "15",
                                                  "16", "17", "18", "19", "20", "21", "22"};

// Types 1, 2 and 3 select the SNMP, e-mail and SMS tables, and id selects the row; both count from
// 1.
TEST(EventFiller, EachTypeAndIdWritesItsOwnRowIntoTheFieldsOfTheEvents) {
    const _CfgData cfg = EventTables();
    for (int type = 1; type <= 3; ++type) {
        for (int id = 1; id <= 8; ++id) {
            const CFillPlan plan = MakePagePlan(cfg, CFGPAGE_EVENTS, type, id);
            EXPECT_EQ(plan.strPage, "select_event.cgi");
            EXPECT_EQ(plan.nPauseMs, 200);
            std::map<std::string, std::string> want;
            // Entry id - 1 holds -1, which means unchanged, so its field must be missing from the
            // plan. For type 2 and id 3, event 2 ("$ev_ckbx03") is left out and event 4 gives
            // "$ev_ckbx05" the value (1 + 2 + 4) % 2 = 1.
            for (int k = 0; k < CFG_EVENT_COUNT; ++k)
                if (k != id - 1)
                    want[std::string("$ev_ckbx") + kEventField[k]] =
                        "radio i4:" + std::to_string((type - 1 + id - 1 + k) % 2);
            EXPECT_EQ(Written(plan), want) << "type " << type << " id " << id;
        }
    }
}

TEST(EventFiller, TypeOrIdOutOfRangeOrAllUnchangedFillsNothingButKeepsThePage) {
    _CfgData cfg = EventTables();
    // Clears the row that the last pair below, type 3 with id 6, selects. That pair is in range,
    // so its empty plan comes from the values alone.
    for (int& e : cfg.m_SMS.m_nSmsEvents[5]) e = -1;
    // The first two pairs have an id outside 1 to 8, and the next three a type outside 1 to 3.
    const std::pair<int, int> cases[] = {{1, 0}, {1, 9}, {0, 1}, {4, 1}, {-1, 3}, {3, 6}};
    for (auto [type, id] : cases) {
        const CFillPlan plan = MakePagePlan(cfg, CFGPAGE_EVENTS, type, id);
        EXPECT_EQ(plan.strPage, "select_event.cgi") << type << "/" << id;
        // The page is submitted by the same rule even when there is nothing to fill, so an empty
        // plan must not be taken for no plan.
        EXPECT_EQ(plan.submitRule, SubmitRule::Always);
        EXPECT_TRUE(plan.m_rows.empty()) << type << "/" << id;
    }
}

TEST(PagePlans, TheSettingsPagesReachTheirFillers) {
    _CfgData cfg;
    // One gate per record, each with a field name of its own, so a page sent to the wrong filler
    // gives the wrong name. The texts stay at their empty defaults and are still written.
    cfg.m_SNMP.m_bAgentPort = cfg.m_Email.m_bServer = cfg.m_SMS.m_bServer = TRUE;
    EXPECT_EQ(Written(MakePagePlan(cfg, CFGPAGE_SNMP)),
              (std::map<std::string, std::string>{{"$agent_port", "text text:"}}));
    EXPECT_EQ(Written(MakePagePlan(cfg, CFGPAGE_EMAIL)),
              (std::map<std::string, std::string>{{"$email_serv_ip", "text text:"}}));
    EXPECT_EQ(Written(MakePagePlan(cfg, CFGPAGE_SMS)),
              (std::map<std::string, std::string>{{"$sms_ipAddr", "text text:"}}));
}

}  // namespace
