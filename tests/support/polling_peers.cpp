// Agent data of the polling tests and the list-view stand-in that collects the engine's notices.
#include "tests/support/polling_peers.h"

#include <cstring>
#include <thread>

#include "core/smart_ups.h"

namespace polltest {

namespace {

// OIDs as the agents hold them. U = the enterprise-935 UPS subtree, E = the enterprise-13409 subtree.
#define U(abc) "1.3.6.1.4.1.935.1.1.1." abc ".0"
// Joins adjacent string literals, so the argument must itself be a literal: E("1.8") becomes
// "1.3.6.1.4.1.13409.1.1.8.0". The final .0 is the instance of a scalar object.
#define E(ab) "1.3.6.1.4.1.13409.1." ab ".0"
// These OIDs are complete, including the .0, and must not be wrapped in U or E. 1.3.6.1.2.1.1 is
// the standard system group and 1.3.6.1.2.1.33 the standard UPS MIB.
#define OID_SYS_OBJECT_ID "1.3.6.1.2.1.1.2.0"
#define OID_SYS_UP_TIME "1.3.6.1.2.1.1.3.0"
#define OID_SYS_CONTACT "1.3.6.1.2.1.1.4.0"
#define OID_SYS_NAME "1.3.6.1.2.1.1.5.0"
#define OID_SYS_LOCATION "1.3.6.1.2.1.1.6.0"
#define OID_MANUFACTURER "1.3.6.1.2.1.33.1.1.1.0"
#define OID_INPUT_FREQ "1.3.6.1.2.1.33.1.9.2.0"

// The values of the single-phase status list, shared by the enterprise-935 kinds after their own head.
#define SINGLE_PHASE_READINGS                                                                                \
    {OID_SYS_UP_TIME, "67", "12345"}, {OID_SYS_CONTACT, "4", "ops@example"},                                 \
        {OID_SYS_LOCATION, "4", "rack 1"}, {U("3.2.1"), "2", "2301"}, {U("4.2.1"), "2", "2205"},             \
        {U("4.2.3"), "2", "37"}, {U("2.2.3"), "2", "255"}, {U("3.2.4"), "2", "499"}, {U("2.1.1"), "2", "2"}, \
        {U("4.1.1"), "2", "2"}, {U("2.2.2"), "2", "273"}, {U("2.2.1"), "2", "98"}, {U("5.2.1"), "2", "230"}, \
        {U("1.2.1"), "4", "fw 1.2"}, {U("7.2.3"), "2", "1"}, {U("5.2.10"), "2", "2"},                        \
        {U("5.2.11"), "2", "3"}, {U("7.2.1"), "2", "4"}, {U("2.2.6"), "2", "5"},                             \
        {OID_INPUT_FREQ, "2", "50"}, {                                                                       \
        OID_MANUFACTURER, "4", "Quillfen"                                                                    \
    }

// Holds no system rows, so it can follow a table's own head, or SINGLE_PHASE_READINGS, without
// repeating an OID. Values with a decimal point, such as "12.5", are strings (type "4"); the
// others are integers.
#define ENTERPRISE_13409_READINGS                                                                      \
    {E("1.1"), "2", "2150"}, {E("1.2"), "2", "45"}, {E("2.2"), "2", "2534"}, {E("2.3"), "2", "1210"},  \
        {E("2.4"), "2", "1"}, {E("2.5"), "2", "2"}, {E("1.8"), "4", "12.5"}, {E("1.9"), "4", "230.0"}, \
        {E("1.10"), "4", "50.0"}, {                                                                    \
        E("2.1"), "2", "1"                                                                             \
    }

// The head supplies the object id, name, 1.1.1 and 3.1.1, which the shared readings leave out. An
// OID added to the shared macro must not also stand in a head.
const AgentValue kSinglePhaseValues[] = {
    {OID_SYS_OBJECT_ID, "6", "1.3.6.1.4.1.935.10"},
    {OID_SYS_NAME, "4", "ups-single"},
    {U("1.1.1"), "4", "Ion 1000"},
    {U("3.1.1"), "2", "1"},
    SINGLE_PHASE_READINGS,
};

// Has the same object id and the same 3.1.1 value as the single-phase table. Apart from the name,
// it differs in the 1.1.1 text and the extra 2.1.2 row.
const AgentValue kReducedModelValues[] = {
    {OID_SYS_OBJECT_ID, "6", "1.3.6.1.4.1.935.10"},
    {OID_SYS_NAME, "4", "ups-reduced"},
    {U("1.1.1"), "4", "Smart 2000"},
    {U("3.1.1"), "2", "1"},
    {U("2.1.2"), "2", "212"},
    SINGLE_PHASE_READINGS,
};

// Written out in full because the 8.x rows replace most of the shared readings. Here 3.1.1 is 3
// instead of 1. Many 8.x values repeat their own OID, such as 843 for 8.4.3, so a reading shows
// which row it came from.
const AgentValue kThreePhaseValues[] = {
    {OID_SYS_OBJECT_ID, "6", "1.3.6.1.4.1.935.10"},
    {OID_SYS_UP_TIME, "67", "360000"},
    {OID_SYS_CONTACT, "4", "ops@example"},
    {OID_SYS_NAME, "4", "ups-three"},
    {OID_SYS_LOCATION, "4", "hall 2"},
    {U("1.1.1"), "4", "Itri 30k"},
    {U("1.2.1"), "4", "fw 3.0"},
    {U("3.1.1"), "2", "3"},
    {U("8.1.1"), "2", "811"},
    {U("8.1.2"), "2", "96"},
    {U("8.1.3"), "2", "813"},
    {U("8.1.4"), "2", "814"},
    {U("8.1.5"), "2", "31"},
    {U("8.2.1"), "2", "821"},
    {U("8.2.2"), "2", "2302"},
    {U("8.2.3"), "2", "2303"},
    {U("8.2.4"), "2", "2304"},
    {U("8.3.1"), "2", "831"},
    {U("8.3.2"), "2", "2301"},
    {U("8.3.3"), "2", "2299"},
    {U("8.3.4"), "2", "2298"},
    {U("8.3.5"), "2", "41"},
    {U("8.3.6"), "2", "42"},
    {U("8.3.7"), "2", "43"},
    {U("8.4.1"), "2", "841"},
    {U("8.4.2"), "2", "842"},
    {U("8.4.3"), "2", "843"},
    {U("8.4.4"), "2", "844"},
    {U("8.6.1"), "2", "861"},
    {U("8.6.2"), "2", "862"},
    {U("8.6.3"), "2", "863"},
    {U("8.6.4"), "2", "864"},
    {U("8.6.5"), "2", "865"},
    {U("5.2.10"), "2", "2"},
    {U("5.2.11"), "2", "3"},
    {U("7.2.1"), "2", "4"},
    {U("7.2.3"), "2", "1"},
    {U("2.1.1"), "2", "2"},
    {U("4.1.1"), "2", "2"},
    {OID_MANUFACTURER, "4", "Quillfen"},
};

// The only table whose object id lies under enterprise 13409, and it has no enterprise-935 rows.
const AgentValue kEnterprise13409Values[] = {
    {OID_SYS_OBJECT_ID, "6", "1.3.6.1.4.1.13409.1.2"},
    {OID_SYS_UP_TIME, "67", "4200"},
    {OID_SYS_CONTACT, "4", "facility"},
    {OID_SYS_NAME, "4", "env-13409"},
    {OID_SYS_LOCATION, "4", "hall 3"},
    ENTERPRISE_13409_READINGS,
};

// Announces itself with the enterprise-935 object id but answers the 13409 OIDs as well, so the
// object id alone does not tell which readings exist.
const AgentValue kBothFamiliesValues[] = {
    {OID_SYS_OBJECT_ID, "6", "1.3.6.1.4.1.935.10"},
    {OID_SYS_NAME, "4", "ups-both"},
    {U("1.1.1"), "4", "Ion 3000"},
    {U("3.1.1"), "2", "1"},
    SINGLE_PHASE_READINGS,
    ENTERPRISE_13409_READINGS,
};

// The argument must be the array itself, since sizeof on a pointer would give a wrong count. The
// count follows the expanded macros: kSinglePhaseValues has 4 rows of its own and 21 shared ones,
// so 25.
#define KIND(values) \
    { values, sizeof(values) / sizeof((values)[0]) }

}  // namespace

const AgentKind kSinglePhase = KIND(kSinglePhaseValues);
const AgentKind kReducedModel = KIND(kReducedModelValues);
const AgentKind kThreePhase = KIND(kThreePhaseValues);
const AgentKind kEnterprise13409 = KIND(kEnterprise13409Values);
const AgentKind kBothFamilies = KIND(kBothFamiliesValues);

// Keeps the order of the table, which is not sorted by OID.
std::vector<testpeers::SnmprecRow> AgentRows(const AgentKind& kind) {
    std::vector<testpeers::SnmprecRow> rows;
    for (size_t i = 0; i < kind.count; ++i)
        rows.push_back({kind.values[i].oid, kind.values[i].type, kind.values[i].value});
    return rows;
}

std::vector<testpeers::SnmpdOverride> AgentOverrides(const AgentKind& kind) {
    std::vector<testpeers::SnmpdOverride> rows;
    for (size_t i = 0; i < kind.count; ++i) {
        const AgentValue& v = kind.values[i];
        const std::string type = v.type;
        // Type "4" becomes a string and "6" an object id; every other type, including the time
        // ticks "67", is passed as an integer.
        const char* snmpdType = type == "4" ? "octet_str" : type == "6" ? "object_id" : "integer";
        // The leading dot marks an OID as absolute for snmpd. Values of type "6" are OIDs too and
        // get the same dot, so 1.3.6.1.4.1.935.10 becomes .1.3.6.1.4.1.935.10.
        std::string oid = std::string(".") + v.oid;
        rows.push_back({oid, snmpdType, type == "6" ? std::string(".") + v.value : v.value});
    }
    return rows;
}

View::View(CSmartUPS* pEngine, LPARAM_FREE freeEvent) : m_pEngine(pEngine), m_freeEvent(freeEvent) {
    // The handler captures this, so the View must stay at the same address for as long as the
    // window exists.
    m_hWnd = CreateMessageTarget([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg != WM_UPS_NOTIFY) return 0;
        // The raw lParam is kept for every code. For UPSN_EVENT it is a pointer to a struct
        // released below, so later code may use only eventText and eventIp of such a notice.
        Notice n{w, l, "", 0};
        if (w == UPSN_EVENT) {
            const auto* o = reinterpret_cast<const CAOIDStruct*>(l);
            const char* p = reinterpret_cast<const char*>(o->m_value);
            // The search is bounded by the array, as the text may fill m_value without a
            // terminating zero; in that case the whole array is taken.
            const void* end = std::memchr(p, 0, sizeof o->m_value);
            n.eventText.assign(p, end ? static_cast<const char*>(end) - p : sizeof o->m_value);
            n.eventIp = o->m_dwIP;
            // The receiver of the message releases the struct, so text and address must have been
            // copied before this call.
            m_freeEvent(l);
        }
        m_notices.push_back(n);
        return 0;
    });
}

// The window goes first, while the members its handler writes to still exist.
View::~View() { DestroyWindow(m_hWnd); }

// Dispatches waiting messages, then tests done, then looks at the clock. The condition is
// therefore tested at least once, even with a limit of 0, and always after the queue has been
// emptied.
bool View::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        MSG msg;
        while (PeekMessage(&msg)) DispatchMessage(&msg);
        {
            // Takes the engine lock before the list lock, so done can read engine and device state
            // without it changing. The block ends before the sleep, which lets other threads take
            // the locks again. done must not wait for work that needs either lock.
            CSingleLock msgLock(*m_pEngine->GetLock());
            CSingleLock listLock(m_pEngine->GetDeviceList()->m_csList);
            if (done()) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Counting removes nothing, so a later call includes the same notices again.
size_t View::Count(WPARAM code) const {
    size_t n = 0;
    for (const Notice& x : m_notices)
        if (x.code == code) ++n;
    return n;
}

// Useful only for codes whose lParam carries a node id; for UPSN_EVENT it holds a pointer value.
size_t View::Count(WPARAM code, DWORD dwNodeId) const {
    size_t n = 0;
    for (const Notice& x : m_notices)
        if (x.code == code && x.lParam == static_cast<LPARAM>(dwNodeId)) ++n;
    return n;
}

}  // namespace polltest
