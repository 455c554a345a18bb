// What the polling engine's tests and benchmark need around the engine: the data of four kinds of UPS
// agent (as snmpsim rows or snmpd overrides) and a stand-in for the list view that collects the
// engine's WM_UPS_NOTIFY posts on the calling thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/message.h"
#include "tests/support/snmp_agents.h"

class CSmartUPS;

namespace polltest {

// One value of an agent: OID without the leading dot, snmpsim type tag (2, 4, 6, 67), value text.
struct AgentValue {
    const char* oid;
    const char* type;
    const char* value;
};

struct AgentKind {
    const AgentValue* values;
    size_t count;
};

// A single-phase enterprise-935 UPS ("Ion 1000"), one whose model does not begin with "I"
// ("Smart 2000"), a three-phase UPS ("Itri 30k"), an enterprise-13409 agent, and an agent that knows the
// OIDs of both families (so it answers both discovery lists) under enterprise 935.
extern const AgentKind kSinglePhase;
extern const AgentKind kReducedModel;
extern const AgentKind kThreePhase;
extern const AgentKind kEnterprise13409;
extern const AgentKind kBothFamilies;

std::vector<testpeers::SnmprecRow> AgentRows(const AgentKind& kind);
std::vector<testpeers::SnmpdOverride> AgentOverrides(const AgentKind& kind);

// A message target of the calling thread standing in for the list view. It keeps every WM_UPS_NOTIFY
// it is given (and deletes event objects as the view does); the calling thread must pump it (WaitFor).
class View {
public:
    struct Notice {
        WPARAM code;
        LPARAM lParam;
        std::string eventText;
        DWORD eventIp;
    };

    // freeEvent deletes an event object (FreeUpsEvent of the engine).
    View(CSmartUPS* pEngine, LPARAM_FREE freeEvent);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    HWND Handle() const { return m_hWnd; }
    // Pumps the calling thread's messages until done() (evaluated under the engine's message and list
    // locks, as the list view reads records) or the time is up; the last value of done().
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);
    const std::vector<Notice>& Notices() const { return m_notices; }
    // Notices of that code, for any device or for the device of that node id.
    size_t Count(WPARAM code) const;
    size_t Count(WPARAM code, DWORD dwNodeId) const;

private:
    CSmartUPS* m_pEngine;
    LPARAM_FREE m_freeEvent;
    HWND m_hWnd;
    std::vector<Notice> m_notices;
};

}  // namespace polltest
