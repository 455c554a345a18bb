// Starts and stops the tests' agent web server and reads its JSON-lines log.
#include "agent_web_server.h"

#include <chrono>
#include <fstream>
#include <locale>
#include <sstream>
#include <thread>

namespace testpeers {

namespace {

// The log holds flat objects of strings, numbers and booleans only, as the server writes them.
std::map<std::string, std::string> ParseFlatObject(const std::string& s) {
    // Reads one line in a single left-to-right pass with the shared index i. Braces, commas and
    // colons are all skipped alike, so the layout is not checked. A repeated key keeps its last
    // value.
    std::map<std::string, std::string> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == ':' || s[i] == '{' || s[i] == '}')) ++i;
    };
    // Expects i on the opening quote and leaves it just past the closing one, so the caller can go
    // straight on to the next separator.
    auto readString = [&]() {
        std::string r;
        ++i;  // opening quote
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                r += c;
                continue;
            }
            char e = s[i++];
            switch (e) {
                case 'n':
                    r += '\n';
                    break;
                case 't':
                    r += '\t';
                    break;
                case 'r':
                    r += '\r';
                    break;
                case 'b':
                    r += '\b';
                    break;
                case 'f':
                    r += '\f';
                    break;
                case 'u': {
                    // Four hex digits give one UTF-16 unit, which is rewritten as UTF-8 below.
                    unsigned cp = std::stoul(s.substr(i, 4), nullptr, 16);
                    i += 4;
                    if (cp >= 0xD800 && cp < 0xDC00 && s.compare(i, 2, "\\u") == 0) {
                        unsigned lo = std::stoul(s.substr(i + 2, 4), nullptr, 16);
                        i += 6;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    if (cp < 0x80) {
                        r += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        r += static_cast<char>(0xC0 | (cp >> 6));
                        r += static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        r += static_cast<char>(0xE0 | (cp >> 12));
                        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        r += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        r += static_cast<char>(0xF0 | (cp >> 18));
                        r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        r += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                // A quote, backslash or slash after the backslash stands for itself.
                default:
                    r += e;
            }
        }
        ++i;  // closing quote
        return r;
    };
    for (;;) {
        skip();
        // Anything but a quote where a key should begin ends the parse, and the pairs read so far
        // are returned.
        if (i >= s.size() || s[i] != '"') break;
        std::string key = readString();
        skip();
        if (i >= s.size()) break;
        if (s[i] == '"') {
            out[key] = readString();
        } else {
            // Numbers and booleans are kept as their text, so "seq": 12 is stored as "12" and true
            // as "true". If neither delimiter follows, end is npos: the rest of the line becomes
            // the value and the loop then stops.
            size_t end = s.find_first_of(",}", i);
            out[key] = s.substr(i, end - i);
            i = end;
        }
    }
    return out;
}

std::string ScriptPath() { return std::string(PEMBROSK_TEST_DATA_DIR) + "/support/agent_web_server.py"; }

}  // namespace

bool AgentWebServer::Start(const AgentWebOptions& o, int timeoutMs) {
    Stop();
    m_error.clear();
    std::vector<std::string> argv = {"python3",  ScriptPath(), "--port", "0",
                                     "--bind",   o.address,    "--log",  m_dir.Path() + "/log.jsonl",
                                     "--layout", o.layout};
    if (!o.user.empty()) {
        argv.insert(argv.end(), {"--user", o.user, "--password", o.password});
    }
    for (const auto& [name, file] : o.serve) argv.insert(argv.end(), {"--serve", name + "=" + file});
    for (const auto& name : o.hang) argv.insert(argv.end(), {"--hang", name});
    for (const auto& [name, code] : o.status)
        argv.insert(argv.end(), {"--status", name + "=" + std::to_string(code)});
    for (const auto& [name, to] : o.redirect)
        argv.insert(argv.end(), {"--redirect", name + "=" + std::to_string(to.first) + ":" + to.second});
    if (!o.other.empty()) argv.insert(argv.end(), {"--other", o.other});
    for (const auto& [name, ms] : o.delay)
        argv.insert(argv.end(), {"--delay", name + "=" + std::to_string(ms)});
    const std::string out = m_dir.Path() + "/server.out";
    if (!m_proc.Start(argv, out)) {
        m_error = "could not start python3";
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(out);
        std::string word;
        int port = 0;
        while (in >> word) {
            if (word == "PORT" && in >> port) {
                m_port = static_cast<std::uint16_t>(port);
                return true;
            }
        }
        if (!m_proc.Running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    m_error = "agent web server did not start: " + ss.str();
    m_proc.Stop();
    return false;
}

// Also runs from Start and the destructor, so it is called even when no child was ever started.
// The log file is not touched here.
void AgentWebServer::Stop() {
    m_proc.Stop();
    m_port = 0;
}

std::vector<AgentLogEntry> AgentWebServer::Log() const {
    std::vector<AgentLogEntry> out;
    std::ifstream in(m_dir.Path() + "/log.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto o = ParseFlatObject(line);
        AgentLogEntry e;
        e.kind = o["kind"];
        e.seq = std::atol(o["seq"].c_str());
        e.method = o["method"];
        e.path = o["path"];
        e.query = o["query"];
        e.raw = o["raw"];
        e.name = o["name"];
        e.value = o["value"];
        e.credentialsInLine = o["credentials_in_line"] == "true";
        e.authorized = o["authorized"] == "true";
        // The server writes a dot whatever the program's locale says.
        std::istringstream received(o["t_ms"]);
        received.imbue(std::locale::classic());
        received >> e.receivedMs;
        out.push_back(e);
    }
    return out;
}

std::vector<AgentLogEntry> AgentWebServer::Requests() const {
    std::vector<AgentLogEntry> out;
    // The range-for keeps the temporary list from Log() alive for the whole loop, so the reference
    // is valid; matches are copied out.
    for (auto& e : Log())
        if (e.kind == "request") out.push_back(e);
    return out;
}

std::vector<AgentLogEntry> AgentWebServer::Fields(const std::string& path) const {
    std::vector<AgentLogEntry> out;
    for (auto& e : Log())
        if (e.kind == "field" && e.path == path) out.push_back(e);
    return out;
}

// Compares the whole path exactly, and the log is parsed again on each call.
int AgentWebServer::Count(const std::string& path, const std::string& method) const {
    int n = 0;
    for (auto& e : Requests())
        if (e.path == path && (method.empty() || e.method == method)) ++n;
    return n;
}

// Picks the fields of one request out of a list such as Fields() returns, using the seq of that
// request. Values of a repeated name stay in the order they were logged.
std::multimap<std::string, std::string> FieldsOf(const std::vector<AgentLogEntry>& fields, long seq) {
    std::multimap<std::string, std::string> out;
    for (auto& e : fields)
        if (e.seq == seq) out.emplace(e.name, e.value);
    return out;
}

}  // namespace testpeers
