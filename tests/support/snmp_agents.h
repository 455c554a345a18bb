// Real SNMP peers for the tests and benchmarks: snmpd and snmpsim agents on loopback ports chosen at
// run time, traps sent with snmptrap, and network namespaces joined by a bridge for broadcast tests.
// Everything started here is stopped (and every namespace deleted) by the destructors.
//
// Processes are started with a parent-death signal, so they must be started from a thread that lives
// as long as they should (the test's main thread), not from a short-lived helper thread.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testpeers {

// A UDP port on address that was free a moment ago (bound to port 0 and released).
std::uint16_t FreeUdpPort(const std::string& address = "127.0.0.1");

// Runs argv to its end (at most timeoutMs, then killed); true when it exited with status 0. Its
// output goes to *output when given. env entries ("NAME=value") are added to the environment.
bool RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 10000,
                const std::vector<std::string>& env = {});

// A child process: SIGTERM, then SIGKILL after a grace time, and reaped, when stopped or destroyed.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // Starts argv[0] (searched in PATH) with stdout and stderr appended to logFile.
    bool Start(const std::vector<std::string>& argv, const std::string& logFile,
               const std::vector<std::string>& env = {});
    void Stop();
    bool Running();
    // The process id while it runs, else -1.
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// A private temporary directory, removed with its content on destruction.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "pembrosk-test");
    ~TempDir();
    const std::string& Path() const { return m_path; }
    // Opens the directory tree to every user (snmpsim drops its rights to nobody).
    void OpenToAll() const;

private:
    std::string m_path;
};

// Sends one SNMPv1 GET of sysUpTime.0 from a socket of the calling thread's namespace and waits up to
// timeoutMs for any answer; true when one came.
bool ProbeAgent(const std::string& address, std::uint16_t port, const std::string& community,
                int timeoutMs = 300);

// ProbeAgent for many agents at once (one socket, one GET each); returns the addresses that gave no
// answer within timeoutMs.
std::vector<std::string> ProbeAgents(const std::vector<std::string>& addresses, std::uint16_t port,
                                     const std::string& community, int timeoutMs = 300);

// An `override` line of snmpd: OID text, type (integer, uinteger, octet_str, object_id, counter, null)
// and value as snmpd.conf writes it (octet strings are quoted by the agent class).
struct SnmpdOverride {
    std::string oid;
    std::string type;
    std::string value;
};

// snmpd in the foreground (-f), reading only its own configuration (-C -c), logging to a file, keeping
// its persistent state in a private directory. Answers the read community from any source.
class SnmpdAgent {
public:
    SnmpdAgent() = default;
    ~SnmpdAgent() { Stop(); }

    // Listens on address:port (port 0: one chosen at run time; "0.0.0.0" for every address, as a
    // broadcast test needs). With netns, the agent runs inside that network namespace. Returns once the
    // agent answers; false (and LastError) when it did not come up.
    bool Start(const std::vector<SnmpdOverride>& overrides, const std::string& address = "127.0.0.1",
               std::uint16_t port = 0, const std::string& community = "vormed",
               const std::string& netns = "");
    void Stop();

    std::uint16_t Port() const { return m_port; }
    const std::string& Address() const { return m_address; }
    std::string PeerName() const { return m_address + ":" + std::to_string(m_port); }
    std::string LogFile() const { return m_dir.Path() + "/snmpd.log"; }
    const std::string& LastError() const { return m_error; }

private:
    TempDir m_dir{"pembrosk-snmpd"};
    ChildProcess m_proc;
    std::string m_address;
    std::uint16_t m_port = 0;
    std::string m_error;
};

// One .snmprec line: OID without the leading dot, snmpsim's numeric type tag (2 INTEGER, 4 OCTET STRING,
// 6 OBJECT IDENTIFIER, 64 IpAddress, 65 Counter32, 66 Gauge32, 67 TimeTicks; "4x" for hex text) and
// the value text. Rows are sorted by OID when written, as snmpsim requires.
struct SnmprecRow {
    std::string oid;
    std::string type;
    std::string value;
};

// One snmpsim process serving one or many endpoints (address:port), all on the same port; one process
// serves 1000 loopback endpoints (127.0.x.y) and answers about 1000 requests a second in all. With one
// endpoint the data is COMMUNITY.snmprec; with more, snmpsim runs with --v2c-arch and endpoint N (in
// the order given) answers from DATA/COMMUNITY/1.3.6.1.6.1.1.N.snmprec. Runs as nobody/nogroup when
// started as root.
class SnmpsimAgents {
public:
    SnmpsimAgents() = default;
    ~SnmpsimAgents() { Stop(); }

    // records has one list per address, or a single list shared by every address. Returns once every
    // endpoint answers (snmpsim needs a second or more to index its data).
    bool Start(const std::vector<std::string>& addresses, const std::vector<std::vector<SnmprecRow>>& records,
               const std::string& community = "vormed", std::uint16_t port = 0, int startTimeoutMs = 30000);
    void Stop();

    std::uint16_t Port() const { return m_port; }
    const std::string& LastError() const { return m_error; }
    std::string LogFile() const { return m_dir.Path() + "/snmpsim.log"; }

private:
    TempDir m_dir{"pembrosk-snmpsim"};
    ChildProcess m_proc;
    std::uint16_t m_port = 0;
    std::string m_error;
};

// A variable of a trap: OID text, snmptrap's type letter (i, u, c, s, x, o, a, t, ...) and value.
struct TrapVar {
    std::string oid;
    char type;
    std::string value;
};

// snmptrap -v 1 to address:port: enterprise OID, agent address, generic and specific trap numbers.
bool SendTrapV1(const std::string& address, std::uint16_t port, const std::string& community,
                const std::string& enterprise, int generic, int specific,
                const std::vector<TrapVar>& vars = {});
// snmptrap -v 2c to address:port with the trap OID.
bool SendTrapV2c(const std::string& address, std::uint16_t port, const std::string& community,
                 const std::string& trapOid, const std::vector<TrapVar>& vars = {});

// Runs fn on a new thread that has joined the named network namespace, and waits for it. Sockets fn
// opens belong to that namespace for their whole life, whichever thread uses them later.
bool RunInNamespace(const std::string& netns, const std::function<void()>& fn);

// A sender namespace holding a bridge, and N agent namespaces each joined to it by a veth pair, on
// one private /24 that exists only inside these namespaces. The sender has the host route for
// 255.255.255.255 over the bridge, so a broadcast from it reaches every agent namespace.
class NetnsLab {
public:
    NetnsLab() = default;
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;
    ~NetnsLab() { Destroy(); }

    // Namespace creation needs root (CAP_SYS_ADMIN); *why says what is missing when it cannot be done.
    static bool Available(std::string* why);

    bool Create(int nAgents);
    void Destroy();

    int AgentCount() const { return static_cast<int>(m_agents.size()); }
    const std::string& AgentNamespace(int i) const { return m_agents.at(i); }
    const std::string& AgentAddress(int i) const { return m_agentAddresses.at(i); }
    // The agent address in network byte order, as the engine reports a sender.
    std::uint32_t AgentIp(int i) const;

    bool RunInSender(const std::function<void()>& fn) const { return RunInNamespace(m_sender, fn); }
    const std::string& LastError() const { return m_error; }

private:
    bool Ip(const std::vector<std::string>& args);

    std::string m_sender;
    std::string m_senderAddress;
    std::vector<std::string> m_agents;
    std::vector<std::string> m_agentAddresses;
    std::string m_error;
};

}  // namespace testpeers
