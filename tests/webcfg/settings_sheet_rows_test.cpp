// "&Settings..." with rows whose own box was cleared after their events were chosen (a trap receiver, an
// e-mail recipient, an SMS phone) and modem boxes ticked under another type than the one finally chosen,
// in the real main window with the real browser engine against the agent web server: every chosen row's
// events page arrives while the row's own fields stay as the agent has them, and every ticked modem box is
// written by its own flag.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/settings_command.h"
#include "config/cfg_sheet.h"
#include "config/email_set_page.h"
#include "config/modem_set_page.h"
#include "config/sel_event_dlg.h"
#include "config/sms_set_page.h"
#include "config/snmp_set_page.h"
#include "core/device_record.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/list_view_fixture.h"
#include "tests/config/config_test_util.h"
#include "tests/config/event_chooser_driver.h"
#include "tests/config/periphery_sheet_driver.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/settings_job_fixture.h"
#include "webcfg/cfg_data.h"
#include "webcfg/web_container_host.h"

using listtest::TreeBuilder;
using testpeers::AgentLogEntry;
using testpeers::AgentWebServer;
using namespace sheetdriver;
using namespace std::chrono_literals;

namespace {

// A row with events of its own: its tab, its box, the address typed into its edit, its "Select" button and
// the events chosen for it.
struct EventRow {
    const char* name;
    CCfgTab* (*tab)(CCfgSheet&);
    UINT check, edit, select;
    const char* typed;
    bool (*yes)(int k);
};

CCfgTab* SnmpTraps(CCfgSheet& sheet) {
    auto* snmp = Open<CSNMPSetPage>(sheet);
    snmp->EmbeddedSheet()->setCurrentWidget(&snmp->m_tabPart2);
    return &snmp->m_tabPart2;
}
CCfgTab* MailRecipients(CCfgSheet& sheet) {
    auto* mail = Open<CEmailSetPage>(sheet);
    mail->EmbeddedSheet()->setCurrentWidget(&mail->m_tabPart1);
    return &mail->m_tabPart1;
}
CCfgTab* SmsPhones(CCfgSheet& sheet) { return Open<CSMSSetPage>(sheet); }

// clang-format off
const EventRow kRows[] = {
    {"trap receiver 3", &SnmpTraps,      1066, 1045, 1139, "10.33.33.33",  [](int k) { return k < 5; }},
    {"recipient 2",     &MailRecipients, 1066, 1015, 1138, "new2@example", [](int) { return true; }},
    {"phone 3",         &SmsPhones,      1065, 1022, 1139, "0999000333",   [](int) { return false; }},
};
// clang-format on

void FillSheet(CCfgSheet& sheet) {
    // Each page counts as changed through a box of its own, never through the row's.
    auto* snmp = Open<CSNMPSetPage>(sheet);
    snmp->EmbeddedSheet()->setCurrentWidget(&snmp->m_tabPart1);
    Click(&snmp->m_tabPart1, 1079);
    Type(&snmp->m_tabPart1, 1000, "ups-room");
    auto* mail = MailRecipients(sheet);
    Click(mail, 1064);  // send on event: YES
    ChooseAt(mail, 1018, 1);
    auto* sms = SmsPhones(sheet);
    Click(sms, 1095);
    ChooseAt(sms, 1004, 1);

    for (const EventRow& r : kRows) {
        CCfgTab* tab = r.tab(sheet);
        Click(tab, r.check);
        Type(tab, r.edit, r.typed);
        ChooseEventsNext(r.yes);
        Click(tab, r.select);
        Click(tab, r.check);  // the row's own box cleared again
    }

    // The SIM PIN ticked under "SMS", the identification under the power switch, which stays chosen.
    auto* modem = Open<CModemSetPage>(sheet);
    Click(modem, 1035);
    Click(modem, 1092);
    Type(modem, 1003, "4321");
    Choose(modem, 1004, "Quorvint");
    Click(modem, 1068);
    Type(modem, 1031, "rack 9");
}

// What the agent is asked for, in the job's order.
const std::vector<std::string> kAsked = {
    "/select_event.cgi?$event_type=2&$event_id=2",
    "/mailsetting.htm",
    "/select_event.cgi?$event_type=3&$event_id=3",
    "/smssetting.htm",
    "/ppp.htm",
    "/select_event.cgi?$event_type=1&$event_id=3",
    "/snmp_setting.htm",
};

struct Field {
    const char* form;
    const char* name;
    const char* value;
};
// clang-format off
const Field kSubmitted[] = {
    // The rows' own fields stay as the agent has them; the boxes that made each page count are written.
    {"/set/snmp1",       "$trap_ip3",         "10.1.0.3"},
    {"/set/snmp1",       "$trap_comu3",       "agent-trapcomm3"},
    {"/set/snmp1",       "$trap_descrip3",    "agent-trapdesc3"},
    {"/set/snmp1",       "$config_mib_name",  "ups-room"},
    {"/set/mail1",       "$email_recpt2",     "agent-rcpt2@x"},
    {"/set/mail1",       "$email_send_trap",  "1"},
    {"/set/sms",         "$sms_recpt3",       "0900-000003"},
    {"/set/sms",         "$sms_sendEnable",   "1"},
    // The modem boxes: the PIN ticked under "SMS" goes as well as the power switch's identification.
    {"/set/ppp_modem",   "$Modem",            "2"},
    {"/set/ppp_modem",   "$sim_password",     "4321"},
    {"/set/ppp_modem",   "$sim_con_password", "agent-pin2"},
    {"/set/ppp_switch",  "$ident_name",       "rack 9"},
};
// The events rows by the event type of their query: the agent's values of events 1, 13 and 21 in the
// chooser's order.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kEvents = {
    {"1", {{"$ev_ckbx00", "1"}, {"$ev_ckbx11", "0"}, {"$ev_ckbx22", "0"}}},  // trap receiver 3: Yes up to 5
    {"2", {{"$ev_ckbx00", "1"}, {"$ev_ckbx11", "1"}, {"$ev_ckbx22", "1"}}},  // recipient 2: all Yes
    {"3", {{"$ev_ckbx00", "0"}, {"$ev_ckbx11", "0"}, {"$ev_ckbx22", "0"}}},  // phone 3: all No
};
// clang-format on

class SettingsSheetRowsTest : public SettingsJobFixture {};

TEST_F(SettingsSheetRowsTest, ClearedRowsSendTheirEventsAndModemBoxesOfAnotherTypeAreWritten) {
    AgentWebServer agent;
    ASSERT_TRUE(agent.Start()) << agent.LastError();
    TreeBuilder tree;
    CTreeNode* device = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "agent");
    Start(tree);
    device = Node(device->m_dwId);
    ASSERT_NE(device, nullptr);
    device->m_pInfo->m_nWebPort = agent.Port();
    m_list->ClearSelection();
    ASSERT_GE(Row(device), 0);
    m_list->SetItemSelected(Row(device), true);

    _CfgData copied;
    FillNextSheet(FillSheet, copied);
    m_frame->OnCommand(ID_SETTINGS);
    ASSERT_TRUE(g_bConfiguring.load()) << "the sheet's pages count as changed";
    ASSERT_TRUE(WaitUntil([&] { return !g_bConfiguring.load(); }, 90s));
    ASSERT_TRUE(WaitUntil([&] { return m_view->Settings().WebHost()->LivePages() == 0; }, 30s));

    const std::vector<AgentLogEntry> log = agent.Requests();
    std::vector<std::string> pages;
    for (const AgentLogEntry& r : log)
        if (r.method == "GET" && (r.path == "/select_event.cgi" ||
                                  r.path.find("setting.htm") != std::string::npos || r.path == "/ppp.htm"))
            pages.push_back(r.path + (r.query.empty() ? "" : "?" + r.query));
    EXPECT_EQ(pages, kAsked);

    for (const Field& f : kSubmitted) {
        const auto posts = PostedFields(agent, log, f.form);
        ASSERT_EQ(posts.size(), 1u) << f.form;
        EXPECT_EQ(ValueOf(posts[0], f.name), f.value) << f.form << " " << f.name;
    }

    std::vector<std::string> types;
    for (const std::string& p : kAsked)
        if (p.find("$event_type=") != std::string::npos) types.push_back(p.substr(p.find('=') + 1, 1));
    const auto events = PostedFields(agent, log, "/set/events");
    ASSERT_EQ(events.size(), types.size());
    for (size_t i = 0; i < events.size(); ++i) {
        for (const auto& [name, value] : kEvents.at(types[i]))
            EXPECT_EQ(ValueOf(events[i], name), value) << "event type " << types[i] << " " << name;
    }
}

}  // namespace
