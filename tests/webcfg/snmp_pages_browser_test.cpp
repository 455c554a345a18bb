// The SNMP, e-mail, SMS and events pages' plans in the real browser against the agent web server on
// loopback: every field arrives as the tables say (all ticked, none, mixed), the SNMP page's own version
// script runs between a row's version put and its later puts, decoys keep their values, both forms of a
// page are submitted, and an events page gets its literal query and its 21 values. One case is driven
// from the "Configure" sheet's widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/cfg_sheet.h"
#include "config/sel_event_dlg.h"
#include "config/snmp_set_page.h"
#include "platform/text.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/browser_test_support.h"
#include "webcfg/mail_filler.h"
#include "webcfg/page_kinds.h"
#include "webcfg/sms_filler.h"
#include "webcfg/snmp_filler.h"
#include "webcfg/web_container_host.h"

using testpeers::AgentLogEntry;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;

namespace {

using Fields = std::multimap<std::string, std::string>;
using FieldSet = std::multiset<std::pair<std::string, std::string>>;

// A form's fields without their order, which only matters between fields of one name.
FieldSet Set(const Fields& f) { return FieldSet(f.begin(), f.end()); }

// Joins a base name and a decimal number, so N("$contr_ip", 3) is "$contr_ip3"; with an empty base
// it gives the bare number as text. Field names on the pages count from 1, while the arrays of the
// settings structs count from 0.
std::string N(const std::string& base, int n) { return base + std::to_string(n); }

// What the agent pages hold before anything is written, form by form (the agent_pages files), decoys
// included; the SNMPv3 fields of an access row are disabled until the page's script enables them.
std::map<std::string, Fields> AgentSnmp() {
    // The browser leaves disabled controls out of a submission, so the $snmp_auth, $snmp_encryt,
    // $snmp_user and $snmp_password fields of the eight rows are missing here; AfterSnmp adds them
    // for rows set to V3. $vlog is written by the page's script, not by a plan row.
    Fields f1 = {{"$vlog", ""},
                 {"$config_mib_name", "agent-name"},
                 {"$config_mib_cont", "agent-contact"},
                 {"$config_mib_loc", "agent-location"},
                 {"$config_mib_name2", "decoy"},
                 {"$contr_ip9", "decoy-ip9"},
                 {"$snmp_user", "decoy-user"},
                 {"$inform_times", "3"},
                 {"$inform_seconds", "5"},
                 {"$trap_ip9", "decoy-trap9"}};
    for (int n = 1; n <= 8; ++n) {
        f1.insert({{N("$contr_ip", n), N("10.0.0.", n)},
                   {N("$snmp_v", n), "1"},
                   {N("$contr_comu", n), N("agent-comm", n)},
                   {N("$contr_perms", n), "1"},
                   {N("$contr_descrip", n), N("agent-desc", n)},
                   {N("$trap_ip", n), N("10.1.0.", n)},
                   {N("$trap_comu", n), N("agent-trapcomm", n)},
                   {N("$trap_type", n), "1"},
                   {N("$trap_perms", n), "1"},
                   {N("$trap_apt", n), "1"},
                   {N("$trap_descrip", n), N("agent-trapdesc", n)}});
    }
    Fields f2 = {{"$trap_times", "1"},   {"$trap_seconds", "10"}, {"$device_name5", "decoy-dev5"},
                 {"$agent_port", "161"}, {"$trap_port", "162"},   {"$agent_port_old", "161"}};
    // The $device_rat values come out as "10", "20", "30" and "40", the row number with a zero
    // appended.
    for (int n = 1; n <= 4; ++n)
        f2.insert({{N("$device_name", n), N("agent-dev", n)},
                   {N("$device_rat", n), N("", n) + "0"},
                   {N("$device_cont", n), "1"}});
    // The keys are the paths the forms post to. RunAndCompare looks up the agent's POSTs by them,
    // so a field must stand under the form that really carries it.
    return {{"/set/snmp1", f1}, {"/set/snmp2", f2}};
}

std::map<std::string, Fields> AgentMail() {
    // $email_serv_ip is here twice on purpose. A multimap keeps equal keys in insertion order, so
    // the field a plan writes must be listed before its hidden decoy: After changes the first
    // match and leaves the second.
    Fields f1 = {{"$email_serv_ip", "agent-smtp"},
                 {"$email_serv_port", "25"},
                 {"$cmdSmtpSSL", "0"},
                 {"$email_sender", "agent@sender"},
                 {"$cmdEHLO", "0"},
                 {"$username", "agent-account"},
                 {"$password", "agent-secret"},
                 {"$email_send_trap", "0"},
                 {"$email_serv_ip", "decoy-hidden-server"},
                 {"$email_recpt9", "decoy-rcpt9"}};
    for (int n = 1; n <= 8; ++n) f1.insert({N("$email_recpt", n), N("agent-rcpt", n) + "@x"});
    Fields f2 = {{"$email_send_daily", "0"},
                 {"$email_daily_time", "08:00"},
                 {"$eventlog_overflow", "2"},
                 {"$datalog_overflow", "2"},
                 {"$report_recpt5", "decoy-report5"}};
    for (int n = 1; n <= 4; ++n) f2.insert({N("$report_recpt", n), N("agent-report", n) + "@x"});
    return {{"/set/mail1", f1}, {"/set/mail2", f2}};
}

std::map<std::string, Fields> AgentSms() {
    // As on the mail page, the order of the two $sms_http_user entries matters: the visible field
    // comes first and takes the written value, the hidden one must arrive unchanged.
    Fields f = {
        {"$SMS_IPADDR", "agent-gateway"},       {"$sms_http_port", "80"}, {"$sms_http_user", "agent-smsuser"},
        {"$sms_password", "agent-smspass"},     {"$sms_sendEnable", "0"}, {"$sms_recpt0", "decoy-phone0"},
        {"$sms_http_user", "decoy-hidden-user"}};
    for (int n = 1; n <= 8; ++n) f.insert({N("$sms_recpt", n), "0900-00000" + std::to_string(n)});
    return {{"/set/sms", f}};
}

// The events page's field numbers in the chooser's order; the agent holds Yes for even k.
const char* const kEventFields[kEventCount] = {"00", "02", "03", "04", "05", "06", "07",
                                               "01", "08", "09", "10", "31", "11", "15",
                                               "16", "17", "18", "19", "20", "21", "22"};

// The page spells one name in capitals: k = 11 gives "$EV_CKBX31", k = 12 gives "$ev_ckbx11". The
// final comparison is case-sensitive, so the expected name needs the spelling the browser submits.
std::string EventName(int k) { return std::string(k == 11 ? "$EV_CKBX" : "$ev_ckbx") + kEventFields[k]; }

// The events form as it should arrive after one row of the table is applied. In the row, -1 leaves
// the agent's own value, 0 and 1 replace it; a null row means nothing is written. With row[2] = -1
// field "03" stays "1", with row[2] = 0 it becomes "0".
Fields AgentEventsWith(const int* row) {
    // Fields 12, 13 and 14 are not in kEventFields, so no table entry reaches them. The two "7"
    // values share their names with k = 0 and k = 1 and must survive next to the written ones.
    Fields f = {{"$ev_ckbx12", "1"},
                {"$ev_ckbx13", "1"},
                {"$ev_ckbx14", "1"},
                {"$ev_ckbx00", "7"},
                {"$ev_ckbx02", "7"}};
    for (int k = 0; k < kEventCount; ++k)
        f.insert({EventName(k), row && row[k] != -1 ? std::to_string(row[k]) : k % 2 == 0 ? "1" : "0"});
    return f;
}

// Replaces a field's first value (the one a row writes: decoys of the same name come later).
void Put(Fields& f, const std::string& name, const std::string& value) {
    // A linear search, because the multimap's own lookup is case-sensitive and would miss a name
    // spelled in other letters. A name not found is added as a new field.
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (strcasecmp(it->first.c_str(), name.c_str()) == 0) {
            it->second = value;
            return;
        }
    }
    f.insert({name, value});
}

// A form submits text, so a value that is not of the Text kind is compared by its decimal digits.
std::string ValueOf(const CFillValue& v) {
    return v.kind == FillValueKind::Text ? v.strText : std::to_string(v.nNumber);
}

// The agent's forms after the plan: each written field holds its value.
std::map<std::string, Fields> After(std::map<std::string, Fields> forms, const CFillPlan& plan) {
    // One row writes one field: the forms are searched in path order, names compared without
    // regard to case, and the search ends at the first match. A row that matches no field is
    // dropped, which happens to the SNMPv3 rows, since AgentSnmp does not list those disabled
    // fields.
    auto put = [&forms](const CFillPlanRow& r) {
        for (auto& [path, fields] : forms)
            for (auto& [name, value] : fields)
                if (strcasecmp(name.c_str(), r.strName.c_str()) == 0) {
                    // Writing and leaving at once keeps later fields of the same name, the decoys,
                    // at the agent's value.
                    value = ValueOf(r.value);
                    return;
                }
    };
    for (const CFillPlanRow& r : plan.m_rows) put(r);
    return forms;
}

// The SNMP page after the plan: an access row's SNMPv3 fields are sent only once the script enabled them
// (version "V3"), and the script noted the row's version and its later fields as they were when it ran.
std::map<std::string, Fields> AfterSnmp(const _CfgSNMP& s) {
    // After handles the plain fields; what depends on the page's script is added below, the SNMPv3
    // fields and the log. This is where the order of puts within an access row gets tested.
    auto forms = After(AgentSnmp(), CSnmpFiller::MakePlan(s));
    Fields& f1 = forms["/set/snmp1"];
    std::string log;
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        if (!s.m_Access[i].m_bApply) continue;
        const std::string v =
            s.m_nVersion[i] >= 0 && s.m_nVersion[i] <= 2 ? std::to_string(s.m_nVersion[i] + 1) : "";
        // The log shows the row at the moment its version was put: version already new, the later
        // fields still the agent's. Description "row two" for row 2 therefore appears as
        // "agent-desc2". If the plan wrote the description before the version, the logged text
        // would differ and the comparison would fail.
        log += std::to_string(n) + ":v=" + v + ",auth=0,user=agent-user" + std::to_string(n) +
               ",desc=" + N("agent-desc", n) + ";";
        // Version index 2 becomes "3" and enables the row's four fields. Index 1 becomes "2", so
        // row 6 of MixedSnmp is logged, but its user "never-sent" must not arrive.
        if (v != "3") continue;
        f1.insert({{N("$snmp_auth", n), std::to_string(s.m_nAuth[i])},
                   {N("$snmp_encryt", n), std::to_string(s.m_nPrivacy[i])},
                   {N("$snmp_user", n), s.m_strUser[i]},
                   {N("$snmp_password", n), s.m_strPassword[i]}});
    }
    // Rows are logged in ascending order into one string. When no row is applied, the field keeps
    // nothing but the empty log.
    Put(f1, "$vlog", log);
    return forms;
}

CPageRequest Target(const AgentWebServer& server, int kind, int type = 0, int id = 0) {
    CPageRequest t;
    t.m_dwIP = text::InetAddr("127.0.0.1");
    t.m_nPort = server.Port();
    t.m_nPageKind = WORD(kind);
    t.m_nEventType = WORD(type);
    t.m_nEventId = WORD(id);
    return t;
}

// One agent server per case, so the cases load side by side.
struct Case {
    std::string name;
    std::unique_ptr<AgentWebServer> server;
    std::vector<std::pair<CPageRequest, CFillPlan>> pages;
    std::map<std::string, Fields> expected;  // form path -> fields, for one submission each
};

_CfgSNMP AllTickedSnmp() {
    _CfgSNMP s;
    s.m_bSysName = s.m_bSysContact = s.m_bSysLocation = TRUE;
    // Both kinds of quotes and a closing script tag must arrive character for character; they
    // would end a string or a script early if put into one without escaping.
    s.m_strSysName = "ups-17 'quoted' \"both\" </script>";
    s.m_strSysContact = "ops";
    s.m_strSysLocation = "";
    for (int i = 0; i < 8; ++i) {
        s.m_Access[i] = {TRUE, N("192.168.9.", i), N("comm", i), WORD(i % 3), N("desc", i)};
        // Every row is V3, so all 8 x 4 SNMPv3 fields are enabled and submitted; the count of 141
        // in the first test needs this.
        s.m_nVersion[i] = 2;
        // Authentication and privacy take opposite values in each row, so a mix-up of the two
        // fields would show. The trap rows below use periods 2, 3 and 4 for the same reason.
        s.m_nAuth[i] = i % 2;
        s.m_nPrivacy[i] = (i + 1) % 2;
        s.m_strUser[i] = N("user", i);
        s.m_strPassword[i] = N("pw", i);
        s.m_Trap[i] = {TRUE,        N("192.168.8.", i), N("tc", i), WORD(i % 2),
                       WORD(i % 3), WORD(i % 4),        N("td", i)};
    }
    s.m_bInformRetries = s.m_bInformTimeout = s.m_bRestoreTraps = s.m_bAgentPort = s.m_bTrapPort = TRUE;
    s.m_strInformRetries = "6";
    s.m_strInformTimeout = "12";
    s.m_strRestoreTimes = "4";
    s.m_strRestoreInterval = "40";
    for (int d = 0; d < 4; ++d) s.m_Device[d] = {TRUE, N("pump", d), N("", 25 * d), WORD(d % 2)};
    s.m_strAgentPort = "1161";
    s.m_strTrapPort = "1162";
    return s;
}

_CfgSNMP MixedSnmp() {
    _CfgSNMP s;
    s.m_Access[1] = {TRUE, "10.7.7.2", "rw", 2, "row two"};
    s.m_nVersion[1] = 2;
    s.m_nAuth[1] = 1;
    s.m_nPrivacy[1] = 1;
    s.m_strUser[1] = "admin";
    s.m_strPassword[1] = "";
    s.m_Access[5] = {TRUE, "10.7.7.6", "ro", 1, "v1 only"};
    s.m_nVersion[5] = 1;
    s.m_strUser[5] = "never-sent";
    // Texts are filled in but the row is not applied, so AfterSnmp expects neither a log entry nor
    // changed fields for row 7.
    s.m_Access[6] = {FALSE, "10.7.7.7", "typed", 2, "not applied"};
    s.m_Trap[4] = {TRUE, "10.6.6.5", "traps", 1, 2, 3, "inform"};
    s.m_Device[3] = {TRUE, "", "", 1};
    s.m_bRestoreTraps = TRUE;
    s.m_strRestoreTimes = "2";
    s.m_strRestoreInterval = "";
    return s;
}

_CfgEmail AllTickedMail() {
    _CfgEmail e;
    e.m_bServer = e.m_bPort = e.m_bSsl = e.m_bSender = e.m_bAuth = e.m_bSendOnEvent = TRUE;
    e.m_bDailyReport = e.m_bEventLogOverflow = e.m_bDataLogOverflow = TRUE;
    e.m_strServer = "smtp.example";
    e.m_strPort = "587";
    e.m_wSsl = 1;
    e.m_strSender = "ups@example";
    e.m_wAuth = 1;
    e.m_strAccount = "mailer";
    // The characters &, = and + have a meaning in a URL-encoded form body; the password arrives
    // whole only if the submission encodes them.
    e.m_strPassword = "s3cret&=+";
    e.m_wSendOnEvent = 1;
    for (int r = 0; r < 8; ++r) {
        e.m_bRecipient[r] = TRUE;
        e.m_strRecipient[r] = N("r", r) + "@example";
    }
    for (int r = 0; r < 4; ++r) {
        e.m_bReport[r] = TRUE;
        e.m_strReport[r] = N("daily", r) + "@example";
    }
    e.m_wDailyReport = 1;
    e.m_strReportTime = "23:59";
    e.m_wEventLogOverflow = 0;
    e.m_wDataLogOverflow = 1;
    return e;
}

// Authentication, sending on events and the daily report are ticked with choice 0 while the texts
// beside them are filled, a combination AllTickedMail does not cover because it sets these three
// to 1.
_CfgEmail MixedMail() {
    _CfgEmail e;
    e.m_bAuth = TRUE;
    e.m_wAuth = 0;
    e.m_strAccount = "not-sent";
    e.m_bSendOnEvent = TRUE;
    e.m_wSendOnEvent = 0;
    e.m_bRecipient[4] = TRUE;
    e.m_strRecipient[4] = "not-sent";
    e.m_bReport[2] = TRUE;
    e.m_strReport[2] = "";
    e.m_bDailyReport = TRUE;
    e.m_wDailyReport = 0;
    e.m_strReportTime = "not-sent";
    return e;
}

_CfgSMS AllTickedSms() {
    _CfgSMS m;
    m.m_bServer = m.m_bPort = m.m_bAccount = m.m_bPassword = m.m_bSendOnEvent = TRUE;
    m.m_strServer = "sms.example";
    m.m_strPort = "8081";
    m.m_strAccount = "texter";
    m.m_strPassword = "pa ss";
    m.m_wSendOnEvent = 1;
    for (int r = 0; r < 8; ++r) {
        m.m_bPhone[r] = TRUE;
        m.m_strPhone[r] = N("+886-9", r);
    }
    m.m_strPhone[3] = "";
    return m;
}

// The account is ticked while the password beside it is filled but unticked, and phone 2 is filled
// between the ticked phones 1 and 3, so a shift by one row would show.
_CfgSMS MixedSms() {
    _CfgSMS m;
    m.m_bAccount = TRUE;
    m.m_strAccount = "only-account";
    m.m_strPassword = "not-sent";
    m.m_bSendOnEvent = TRUE;
    m.m_wSendOnEvent = 1;
    m.m_bPhone[0] = m.m_bPhone[2] = TRUE;
    m.m_strPhone[0] = "111";
    m.m_strPhone[2] = "";
    m.m_strPhone[1] = "not-sent";
    return m;
}

// Tests add cases with Add, give each its pages and expected forms, then call RunAndCompare once
// to load everything in one host and check what the servers received.
class SnmpPagesBrowser : public ::testing::Test {
protected:
    void SetUp() override { BrowserTestApp(); }

    // The reference points into the vector and is good until the next Add, which may reallocate
    // it. The start is checked with EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    Case& Add(const std::string& name, const AgentWebOptions& options = {}) {
        cases.push_back(Case{name, std::make_unique<AgentWebServer>(), {}, {}});
        EXPECT_TRUE(cases.back().server->Start(options)) << cases.back().server->LastError();
        return cases.back();
    }
    void AddPage(Case& c, const _CfgData& cfg, int kind, int type = 0, int id = 0) {
        c.pages.emplace_back(Target(*c.server, kind, type, id), MakePagePlan(cfg, kind, type, id));
    }

    // Runs every case's pages and compares what each form path received with its expected fields.
    void RunAndCompare() {
        CWebContainerHost host;
        int done = 0, failed = 0;
        QObject::connect(&host, &CWebContainerHost::PageSubmitted, [&](int, DWORD, int) { ++done; });
        QObject::connect(&host, &CWebContainerHost::PageFailed, [&](int, DWORD, int, const QString& why) {
            ++failed;
            // A failed page is reported with its reason but still counted, so the wait below ends
            // instead of running to its limit.
            ADD_FAILURE() << why.toStdString();
        });
        size_t pages = 0;
        for (Case& c : cases)
            for (auto& [target, plan] : c.pages) {
                host.Request(target, plan);
                ++pages;
            }
        // Waits until each request has ended one way or the other and no page is alive, so the
        // submissions are over before the logs are read. A failed ASSERT leaves this helper only;
        // the calling test goes on.
        ASSERT_TRUE(
            WaitUntil([&] { return size_t(done + failed) == pages && host.LivePages() == 0; }, 120000));
        for (Case& c : cases) {
            for (const auto& [path, want] : c.expected) {
                // Exactly one POST is allowed for each expected path. A test that posts twice to a
                // path must leave it out of expected and check it by itself.
                const std::vector<AgentLogEntry> posts = Posts(*c.server, path);
                ASSERT_EQ(posts.size(), 1u) << c.name << " " << path;
                const Fields got = testpeers::FieldsOf(c.server->Fields(path), posts[0].seq);
                EXPECT_EQ(Set(got), Set(want)) << c.name << " " << path;
            }
        }
    }

    std::vector<Case> cases;
};

TEST_F(SnmpPagesBrowser, EveryFieldArrivesAsTheTablesSay) {
    struct Snmp {
        const char* name;
        _CfgSNMP s;
    };
    for (const Snmp& v : {Snmp{"snmp all ticked", AllTickedSnmp()}, Snmp{"snmp none", _CfgSNMP()},
                          Snmp{"snmp mixed", MixedSnmp()}}) {
        Case& c = Add(v.name);
        _CfgData cfg;
        cfg.m_SNMP = v.s;
        AddPage(c, cfg, CFGPAGE_SNMP);
        c.expected = AfterSnmp(v.s);
    }
    struct Mail {
        const char* name;
        _CfgEmail e;
    };
    for (const Mail& v : {Mail{"mail all ticked", AllTickedMail()}, Mail{"mail none", _CfgEmail()},
                          Mail{"mail mixed", MixedMail()}}) {
        Case& c = Add(v.name);
        _CfgData cfg;
        cfg.m_Email = v.e;
        AddPage(c, cfg, CFGPAGE_EMAIL);
        c.expected = After(AgentMail(), CMailFiller::MakePlan(v.e));
    }
    struct Sms {
        const char* name;
        _CfgSMS m;
    };
    for (const Sms& v :
         {Sms{"sms all ticked", AllTickedSms()}, Sms{"sms none", _CfgSMS()}, Sms{"sms mixed", MixedSms()}}) {
        Case& c = Add(v.name);
        _CfgData cfg;
        cfg.m_SMS = v.m;
        AddPage(c, cfg, CFGPAGE_SMS);
        c.expected = After(AgentSms(), CSmsFiller::MakePlan(v.m));
    }
    RunAndCompare();

    // The 141 fields of the SNMP page all arrived, each written, when every box was ticked.
    const Fields& snmp1 = cases[0].expected["/set/snmp1"];
    const Fields& snmp2 = cases[0].expected["/set/snmp2"];
    // 141 is 9 single fields (3 system, 2 inform, 2 restore, 2 ports), 8 x 9 for access rows with
    // their SNMPv3 fields, 8 x 6 for traps and 4 x 3 for devices.
    EXPECT_EQ(CSnmpFiller::MakePlan(AllTickedSnmp()).m_rows.size(), 141u);
    EXPECT_EQ(snmp1.size() + snmp2.size(), 141u + 7u) << "the written fields and the page's 7 others";
    EXPECT_EQ(CMailFiller::MakePlan(AllTickedMail()).m_rows.size(), 24u);
    EXPECT_EQ(CSmsFiller::MakePlan(AllTickedSms()).m_rows.size(), 13u);
}

TEST_F(SnmpPagesBrowser, EventsPagesGetTheirQueryAndTheirRow) {
    _CfgData cfg;
    for (int t = 0; t < 3; ++t) {
        int(*table)[kEventCount] = t == 0   ? cfg.m_SNMP.m_nTrapEvents
                                   : t == 1 ? cfg.m_Email.m_nEmailEvents
                                            : cfg.m_SMS.m_nSmsEvents;
        // Mixes the three states so that neighbouring events, rows and tables differ: the sum
        // modulo 3 gives -1 for 0, 0 for 1 and 1 for 2. Trap row r = 1 starts 0, 1, -1.
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < kEventCount; ++k)
                table[r][k] = (k + r + t) % 3 == 0 ? -1 : (k + r + t) % 3 - 1;
    }
    for (int& e : cfg.m_Email.m_nEmailEvents[6]) e = -1;
    struct Ev {
        int type, id;
        const int* row;
    };
    // Ids count from 1 and rows from 0, so id 2 is row 1. The null rows expect an untouched page:
    // e-mail row 7 holds -1 throughout, id 9 is past the eight rows, and type 4 has no table.
    const Ev evs[] = {{CFGEVENT_TRAP, 2, cfg.m_SNMP.m_nTrapEvents[1]},
                      {CFGEVENT_SMS, 2, cfg.m_SMS.m_nSmsEvents[1]},
                      {CFGEVENT_EMAIL, 8, cfg.m_Email.m_nEmailEvents[7]},
                      {CFGEVENT_EMAIL, 7, nullptr},
                      {CFGEVENT_TRAP, 9, nullptr},
                      {4, 1, nullptr}};
    for (const Ev& ev : evs) {
        Case& c = Add("events " + std::to_string(ev.type) + "/" + std::to_string(ev.id));
        AddPage(c, cfg, CFGPAGE_EVENTS, ev.type, ev.id);
        c.expected["/set/events"] = AgentEventsWith(ev.row);
    }
    // An events page whose pairs sit in two forms (the agent holds No everywhere): both are filled and
    // submitted.
    AgentWebOptions twoForms;
    twoForms.serve["select_event.cgi"] = "select_event_two_forms.htm";
    Case& split = Add("events in two forms", twoForms);
    AddPage(split, cfg, CFGPAGE_EVENTS, CFGEVENT_SMS, 2);
    const int* sms2 = cfg.m_SMS.m_nSmsEvents[1];
    // The first 13 events belong to one form and the other 8 to the second. Here -1 gives "0",
    // because this page holds No everywhere.
    for (int k = 0; k < kEventCount; ++k)
        split.expected[k < 13 ? "/set/events_ups" : "/set/events_sensor"].insert(
            {std::string("$ev_ckbx") + kEventFields[k], sms2[k] == -1 ? "0" : std::to_string(sms2[k])});
    RunAndCompare();
    // Cases were added in the order of evs, so the indexes match; the two-form case comes after
    // them. The raw request line shows that the dollar signs go out unescaped.
    for (size_t i = 0; i < std::size(evs); ++i) {
        const auto requests = cases[i].server->Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].raw, "GET /select_event.cgi?$event_type=" + std::to_string(evs[i].type) +
                                       "&$event_id=" + std::to_string(evs[i].id) + " HTTP/1.1");
    }
}

// Ticks boxes and fills fields of the SNMP page the way a user does, chooses the events of trap receivers
// 2, 3 and 5 (receiver 3's box cleared afterwards), and sends what the sheet's OK copied: three events
// pages, then the SNMP page, to one agent, which keeps receiver 3's own fields.
TEST_F(SnmpPagesBrowser, FromTheSheetTrapReceivers2To5ThenTheSnmpPage) {
    CCfgSheet sheet("Configure", nullptr, 2);
    sheet.show();
    auto* page = sheet.FindPage<CSNMPSetPage>();
    ASSERT_NE(page, nullptr);
    auto ctl = [](QWidget* tab, UINT id) {
        for (QWidget* w : tab->findChildren<QWidget*>(QString::number(id))) return w;
        return static_cast<QWidget*>(nullptr);
    };
    auto click = [&](QWidget* tab, UINT id) { qobject_cast<QAbstractButton*>(ctl(tab, id))->click(); };
    auto type = [&](QWidget* tab, UINT id, const char* s) {
        qobject_cast<QLineEdit*>(ctl(tab, id))->setText(s);
    };
    auto choose = [&](QWidget* tab, UINT id, int i) {
        qobject_cast<QComboBox*>(ctl(tab, id))->setCurrentIndex(i);
    };
    auto chooseEvents = [](int yesFrom) {
        QTimer::singleShot(50, [yesFrom] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            for (int k = 0; k < kEventCount; ++k)
                for (QRadioButton* b : d->findChildren<QRadioButton*>())
                    if (b->property("controlId").toUInt() ==
                        (k >= yesFrom ? CSelEventDlg::YesButtonId(k) : CSelEventDlg::NoButtonId(k)))
                        b->click();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->property("controlId").toUInt() == 1) b->click();
        });
    };
    QWidget* t1 = &page->m_tabPart1;
    QWidget* t2 = &page->m_tabPart2;
    click(t1, 1092);  // access row 3, V3 with SHA and AES
    type(t1, 1018, "10.3.3.3");
    choose(t1, 1100, 2);
    type(t1, 1041, "v3user");
    type(t1, 1049, "v3pass");
    choose(t1, 1108, 1);
    choose(t1, 1116, 1);
    click(t2, 1065);  // trap receiver 2
    chooseEvents(10);
    click(t2, 1138);
    click(t2, 1068);  // trap receiver 5
    chooseEvents(0);
    click(t2, 1141);
    click(t2, 1066);  // trap receiver 3: address typed and events chosen, then its box cleared
    type(t2, 1045, "10.33.33.33");
    chooseEvents(5);
    click(t2, 1139);
    click(t2, 1066);
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    _CfgData cfg;
    sheet.CopyTo(cfg);
    ASSERT_TRUE(cfg.m_bPartSNMP);

    Case& c = Add("from the sheet");
    for (int r = 0; r < 8; ++r)
        if (cfg.m_SNMP.m_bTrapEventsChosen[r]) AddPage(c, cfg, CFGPAGE_EVENTS, CFGEVENT_TRAP, r + 1);
    AddPage(c, cfg, CFGPAGE_SNMP);
    ASSERT_EQ(c.pages.size(), 4u) << "receivers 2, 3 and 5";
    c.expected = AfterSnmp(cfg.m_SNMP);
    RunAndCompare();

    std::vector<std::string> order;
    for (const AgentLogEntry& r : c.server->Requests())
        if (r.method == "GET") order.push_back(r.path + (r.query.empty() ? "" : "?" + r.query));
    EXPECT_EQ(order,
              (std::vector<std::string>{"/select_event.cgi?$event_type=1&$event_id=2",
                                        "/select_event.cgi?$event_type=1&$event_id=3",
                                        "/select_event.cgi?$event_type=1&$event_id=5", "/snmp_setting.htm"}));
    const auto events = Posts(*c.server, "/set/events");
    ASSERT_EQ(events.size(), 3u);
    const struct {
        int receiver;
        int yesFrom;
    } rows[] = {{2, 10}, {3, 5}, {5, 0}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        int yes[kEventCount];
        for (int k = 0; k < kEventCount; ++k) yes[k] = k >= rows[i].yesFrom ? 1 : 0;
        EXPECT_EQ(Set(testpeers::FieldsOf(c.server->Fields("/set/events"), events[i].seq)),
                  Set(AgentEventsWith(yes)))
            << "receiver " << rows[i].receiver;
    }
    const Fields snmp =
        testpeers::FieldsOf(c.server->Fields("/set/snmp1"), Posts(*c.server, "/set/snmp1")[0].seq);
    EXPECT_EQ(snmp.find("$trap_ip3")->second, "10.1.0.3") << "receiver 3's own fields stay the agent's";
    EXPECT_EQ(snmp.find("$trap_comu3")->second, "agent-trapcomm3");
    EXPECT_EQ(snmp.find("$snmp_user3")->second, "v3user");
    EXPECT_EQ(snmp.find("$vlog")->second, "3:v=3,auth=0,user=agent-user3,desc=agent-desc3;");
}

}  // namespace
