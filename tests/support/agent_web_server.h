// The agent web server of the tests (agent_web_server.py beside this file) as a child process: started on
// a loopback port chosen at run time, its log of requests and submitted fields read back, stopped at the end.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "snmp_agents.h"

namespace testpeers {

struct AgentWebOptions {
    std::string user;  // with a user, every request needs HTTP Basic login with user and password
    std::string password;
    std::string layout = "plain";              // "plain", "frameset" or "iframe"
    std::map<std::string, std::string> serve;  // page name -> file of agent_pages/ that answers it
    std::vector<std::string> hang;             // pages that are accepted but never answered
    std::map<std::string, int> status;         // pages answered with this HTTP status
    // pages answered with a redirect: status (301, 302, 303, 307) and the address it names
    std::map<std::string, std::pair<int, std::string>> redirect;
    std::string other;  // "@OTHER@" in a page file becomes this (another server's "http://host:port")
    std::map<std::string, int> delay;  // pages answered only this many milliseconds late
    std::string address = "127.0.0.1";
};

// One line of the server's log: a request ("request": method, path, query, raw, credentials_in_line,
// authorized, and receivedMs, when its head came on the server's monotonic clock) or a submitted field
// ("field": path, name, value), seq numbering the request.
struct AgentLogEntry {
    std::string kind;
    long seq = 0;
    std::string method, path, query, raw, name, value;
    bool credentialsInLine = false;
    bool authorized = false;
    double receivedMs = 0;
};

class AgentWebServer {
public:
    AgentWebServer() = default;
    ~AgentWebServer() { Stop(); }
    AgentWebServer(const AgentWebServer&) = delete;
    AgentWebServer& operator=(const AgentWebServer&) = delete;

    // Returns once the server listens (at most timeoutMs); false and LastError otherwise.
    bool Start(const AgentWebOptions& options = {}, int timeoutMs = 10000);
    void Stop();

    std::uint16_t Port() const { return m_port; }
    const std::string& LastError() const { return m_error; }
    std::vector<AgentLogEntry> Log() const;
    // The requests of the log, and the submitted fields of requests to path (in the order they came).
    std::vector<AgentLogEntry> Requests() const;
    std::vector<AgentLogEntry> Fields(const std::string& path) const;
    // How many requests reached path with the given method ("" any).
    int Count(const std::string& path, const std::string& method = "") const;

private:
    // Named with the process id, so a folder left by a crashed test names its process.
    TempDir m_dir{"pembrosk-web-agent-" + std::to_string(getpid())};
    ChildProcess m_proc;
    std::uint16_t m_port = 0;
    std::string m_error;
};

// The fields of one submission as name -> values (a name may come more than once).
std::multimap<std::string, std::string> FieldsOf(const std::vector<AgentLogEntry>& fields, long seq);

}  // namespace testpeers
