// Starting and stopping the real SNMP peers and network namespaces of the tests.
#include "tests/support/snmp_agents.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of environ to the program; BaseEnv copies it for child processes.
extern char** environ;

namespace testpeers {

namespace {

using Clock = std::chrono::steady_clock;

// The command-line tools and agents keep their state here instead of the system's directories.
std::string ToolStateDir() {
    // The static initialiser runs once per process. The uid in the name gives each user a
    // directory of their own, and one that already exists is used again.
    static const std::string dir = [] {
        std::string d = std::string("/tmp/pembrosk-tools-") + std::to_string(getuid());
        mkdir(d.c_str(), 0700);
        return d;
    }();
    return dir;
}

// Builds the environment of a child: the inherited entries, except those that extra or the fixed
// settings below name again, followed by the new entries.
std::vector<std::string> BaseEnv(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool replaced = false;
        // The comparison includes the equals sign, so an extra "PATH=..." replaces PATH but not a
        // variable whose name merely starts with PATH.
        for (const std::string& x : extra)
            if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
        if (s.rfind("MIBS=", 0) == 0 || s.rfind("MIBDIRS=", 0) == 0 ||
            s.rfind("SNMP_PERSISTENT_DIR=", 0) == 0)
            replaced = true;
        if (!replaced) env.push_back(s);
    }
    env.push_back("MIBS=");
    env.push_back("MIBDIRS=");
    env.push_back("SNMP_PERSISTENT_DIR=" + ToolStateDir());
    for (const std::string& x : extra) env.push_back(x);
    return env;
}

// The pointers lead into the strings of v, so v must outlive the result and stay unchanged. The
// null pointer ends the list, as exec requires.
std::vector<char*> CStrings(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (std::string& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// fork/exec with output to fd; the child dies with the thread that started it.
pid_t Spawn(const std::vector<std::string>& argv, int outFd, const std::vector<std::string>& env) {
    // Both lists are built before fork. In a child of a process with several threads, an
    // allocation could wait forever for a lock that another thread held at the fork.
    std::vector<std::string> a = argv, e = BaseEnv(env);
    std::vector<char*> av = CStrings(a), ev = CStrings(e);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent leaves here with the child's pid, or with -1 when fork failed; everything below
    // runs in the child.
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would ever come; a changed
    // parent pid reveals that case.
    if (getppid() != parent) _exit(127);
    // A process group of its own lets RunCommand kill the command together with the processes it
    // started.
    setpgid(0, 0);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (outFd >= 0) {
        dup2(outFd, 1);
        dup2(outFd, 2);
    }
    // Returns only on failure. The exit code 127 is the shell's code for a command not found, and
    // _exit skips the exit handlers and stream buffers copied from the parent.
    execvpe(av[0], av.data(), ev.data());
    _exit(127);
}

// Looks every 5 ms, at least once even with a timeout of zero. A waitpid error, such as no such
// child, counts as ended and leaves *status as it was. On false the child has not been reaped, so
// the caller must kill it and wait for it.
bool WaitExit(pid_t pid, int timeoutMs, int* status) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid || r < 0) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Empties the directory depth first, because rmdir removes only an empty one.
void RemoveTree(const std::string& path) {
    DIR* d = opendir(path.c_str());
    if (d) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string p = path + "/" + name;
            struct stat st;
            // lstat does not follow links, so a symbolic link to a directory is unlinked itself
            // and the directory it leads to keeps its content.
            if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                RemoveTree(p);
            else
                unlink(p.c_str());
        }
        closedir(d);
    }
    rmdir(path.c_str());
}

// Directories get 0777, since entering them needs the execute bit; files get 0666. Only entries
// that exist at the time of the call are changed.
void OpenTree(const std::string& path) {
    chmod(path.c_str(), 0777);
    DIR* d = opendir(path.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string p = path + "/" + name;
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            OpenTree(p);
        else
            chmod(p.c_str(), 0666);
    }
    closedir(d);
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return bool(f);
}

// A file that cannot be opened gives an empty string, so the error messages can append a log
// without checking for it.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// BER length of a short or long form.
void PutLength(std::string& out, size_t n) {
    // Lengths below 128 fit in one byte. Otherwise 0x82 announces two length bytes, high byte
    // first: 300 becomes 82 01 2C. Two bytes hold at most 65535.
    if (n < 128) {
        out += static_cast<char>(n);
    } else {
        out += static_cast<char>(0x82);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xFF);
    }
}

std::string Tlv(unsigned char tag, const std::string& body) {
    std::string out(1, static_cast<char>(tag));
    PutLength(out, body.size());
    return out + body;
}

// Nested from the inside out, because each element's length goes before its content and must be
// known first. The answer is not decoded by the probes, so the request id can be a constant 1.
std::string GetSysUpTimePacket(const std::string& community) {
    // The length is given explicitly because the name ends in a zero byte, which a plain C string
    // would lose.
    const std::string name("\x2b\x06\x01\x02\x01\x01\x03\x00", 8);
    const std::string vb = Tlv(0x30, Tlv(0x06, name) + std::string("\x05\x00", 2));
    const std::string pdu = Tlv(0xA0, Tlv(0x02, "\x01") + Tlv(0x02, std::string(1, '\0')) +
                                          Tlv(0x02, std::string(1, '\0')) + Tlv(0x30, vb));
    return Tlv(0x30, Tlv(0x02, std::string(1, '\0')) + Tlv(0x04, community) + pdu);
}

}  // namespace

// sin_port stays 0, so the system picks the port, and getsockname reads it back. Any failure
// returns 0. The port is released before returning and another process may take it, which is why
// SnmpdAgent::Start tries again with a new one.
std::uint16_t FreeUdpPort(const std::string& address) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    socklen_t len = sizeof(a);
    std::uint16_t port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// Output goes to a temporary file and not a pipe, so a command that writes a lot cannot block on a
// full pipe while this function only waits for its exit.
bool RunCommand(const std::vector<std::string>& argv, std::string* output, int timeoutMs,
                const std::vector<std::string>& env) {
    char path[] = "/tmp/pembrosk-cmd-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    // The open descriptor keeps the file alive after its name is gone, so no path below has to
    // delete it.
    unlink(path);
    const pid_t pid = Spawn(argv, fd, env);
    int status = 0;
    bool ended = pid > 0 && WaitExit(pid, timeoutMs, &status);
    if (pid > 0 && !ended) {
        // The negative pid addresses the command's whole group. The second kill covers a child
        // that has not yet reached setpgid. The waitpid then reaps it, so no zombie remains.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (output) {
        output->clear();
        // The child wrote through a copy of this descriptor that shares its file offset, which now
        // stands behind the output, so go back to the start. Output is handed over after a failure
        // or timeout too.
        lseek(fd, 0, SEEK_SET);
        char buf[4096];
        ssize_t n;
        while ((n = read(fd, buf, sizeof(buf))) > 0) output->append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // The exit status means something only if the command ended by itself, so WIFEXITED is tested
    // first; death by a signal counts as failure.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& logFile,
                         const std::vector<std::string>& env) {
    // A child from an earlier Start is ended first; otherwise its pid would be overwritten and it
    // could no longer be stopped or reaped.
    Stop();
    // Append mode keeps the output of earlier starts in the same log. The close-on-exec flag
    // affects only this descriptor: the copies made by dup2 in Spawn stay open in the program.
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    m_pid = Spawn(argv, fd, env);
    if (fd >= 0) close(fd);
    // True says only that fork worked. A program that cannot be executed shows up as an early
    // exit, which callers notice through Running.
    return m_pid > 0;
}

// Also reaps a child that has ended and forgets its pid, so that a later Stop cannot signal an
// unrelated process that was given the same number.
bool ChildProcess::Running() {
    if (m_pid <= 0) return false;
    int status;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

// Does nothing without a child, so repeated calls and the destructor are fine. The child has 3
// seconds to end after SIGTERM; SIGKILL cannot be ignored, so the wait after it needs no limit.
void ChildProcess::Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status;
    if (!WaitExit(m_pid, 3000, &status)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

TempDir::TempDir(const std::string& prefix) {
    // mkdtemp replaces the X characters in place, so t holds the real name afterwards. On failure
    // m_path stays empty and the destructor removes nothing.
    std::string t = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(t.data())) m_path = t;
}

TempDir::~TempDir() {
    if (!m_path.empty()) RemoveTree(m_path);
}

void TempDir::OpenToAll() const { OpenTree(m_path); }

bool ProbeAgent(const std::string& address, std::uint16_t port, const std::string& community, int timeoutMs) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address == "0.0.0.0" ? "127.0.0.1" : address.c_str(), &to.sin_addr);
    const std::string packet = GetSysUpTimePacket(community);
    bool ok = false;
    // The result is not checked: a request that was not sent gets no answer and ends as a timeout.
    sendto(s, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) == 1) {
        char buf[1500];
        // Any non-empty datagram counts as an answer, even one that carries an SNMP error, because
        // the question is only whether the agent is up.
        ok = recv(s, buf, sizeof(buf), 0) > 0;
    }
    close(s);
    return ok;
}

std::vector<std::string> ProbeAgents(const std::vector<std::string>& addresses, std::uint16_t port,
                                     const std::string& community, int timeoutMs) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Without a socket nobody can be asked, so every address is reported as silent.
    if (s < 0) return addresses;
    // 4 << 20 is 4 MiB. Many agents answer almost at once, and datagrams that do not fit into the
    // receive buffer are dropped. The system may grant less.
    const int big = 4 << 20;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &big, sizeof(big));
    const std::string packet = GetSysUpTimePacket(community);
    std::vector<std::string> silent;
    std::vector<in_addr_t> waiting;
    for (const std::string& a : addresses) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, a.c_str(), &to.sin_addr);
        waiting.push_back(to.sin_addr.s_addr);
        sendto(s, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    }
    std::vector<bool> answered(addresses.size(), false);
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t left = addresses.size();
    while (left > 0) {
        // The remaining time is worked out anew for each answer, so timeoutMs bounds the whole
        // collection and not each single wait.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{s, POLLIN, 0};
        if (rest <= 0 || poll(&p, 1, static_cast<int>(rest)) != 1) break;
        char buf[1500];
        sockaddr_in from{};
        socklen_t flen = sizeof(from);
        if (recvfrom(s, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &flen) <= 0) continue;
        for (size_t i = 0; i < waiting.size(); ++i) {
            // An answer is matched by its source address and port. A repeated answer finds its
            // entry already marked and does not lower left again; an address listed twice was
            // asked twice, and each answer marks one of its entries.
            if (!answered[i] && waiting[i] == from.sin_addr.s_addr && ntohs(from.sin_port) == port) {
                answered[i] = true;
                --left;
                break;
            }
        }
    }
    close(s);
    for (size_t i = 0; i < addresses.size(); ++i)
        if (!answered[i]) silent.push_back(addresses[i]);
    // The silent addresses keep the order of the input, and SnmpsimAgents::Start passes them in
    // again for its next round.
    return silent;
}

bool SnmpdAgent::Start(const std::vector<SnmpdOverride>& overrides, const std::string& address,
                       std::uint16_t port, const std::string& community, const std::string& netns) {
    Stop();
    m_address = address;
    std::string conf = "rocommunity " + community + " default\n";
    for (const SnmpdOverride& o : overrides) {
        std::string value = o.value;
        // Only octet strings are quoted; the other types go into the configuration as given.
        if (o.type == "octet_str") value = "\"" + value + "\"";
        conf += "override " + o.oid + " " + o.type + " " + value + "\n";
    }
    const std::string confFile = m_dir.Path() + "/snmpd.conf";
    const std::string stateDir = m_dir.Path() + "/state";
    mkdir(stateDir.c_str(), 0700);
    if (!WriteFile(confFile, conf)) {
        m_error = "cannot write " + confFile;
        return false;
    }
    // A port chosen here may be taken by another process before snmpd binds it, so up to five
    // ports are tried. A port given by the caller is tried once, through the break at the end of
    // the loop.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = port ? port : (netns.empty() ? FreeUdpPort(address) : FreeUdpPort("127.0.0.1"));
        std::vector<std::string> argv;
        if (!netns.empty()) argv = {"ip", "netns", "exec", netns};
        for (const char* a : {"snmpd", "-f", "-C", "-c"}) argv.push_back(a);
        argv.push_back(confFile);
        argv.push_back("-Lf");
        argv.push_back(LogFile());
        argv.push_back("udp:" + address + ":" + std::to_string(m_port));
        if (!m_proc.Start(argv, LogFile(), {"SNMP_PERSISTENT_DIR=" + stateDir})) {
            m_error = "cannot start snmpd";
            return false;
        }
        // Each attempt has 10 seconds, but ends at once when snmpd exits, for example because its
        // port is taken. The 100 ms wait in each probe paces the loop.
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end && m_proc.Running()) {
            bool up = false;
            auto probe = [&] { up = ProbeAgent(address, m_port, community, 100); };
            // The probe has to leave from the agent's own namespace, since its address cannot be
            // relied on to be reachable from the caller's.
            if (netns.empty())
                probe();
            else
                RunInNamespace(netns, probe);
            if (up) return true;
        }
        m_proc.Stop();
        if (port) break;
    }
    m_error = "snmpd did not answer; its log: " + ReadFile(LogFile());
    return false;
}

void SnmpdAgent::Stop() { m_proc.Stop(); }

bool SnmpsimAgents::Start(const std::vector<std::string>& addresses,
                          const std::vector<std::vector<SnmprecRow>>& records, const std::string& community,
                          std::uint16_t port, int startTimeoutMs) {
    Stop();
    // Any other count would leave some endpoint without data or with the wrong list.
    if (addresses.empty() || records.empty() || (records.size() != 1 && records.size() != addresses.size())) {
        m_error = "one record list per address, or one for all";
        return false;
    }
    const std::string data = m_dir.Path() + "/data", cache = m_dir.Path() + "/cache";
    mkdir(data.c_str(), 0777);
    mkdir(cache.c_str(), 0777);
    const bool many = addresses.size() > 1;
    if (many) mkdir((data + "/" + community).c_str(), 0777);
    // Takes the rows by value, so sorting does not disturb the caller's list.
    auto text = [](std::vector<SnmprecRow> rows) {
        // Compares OIDs as numbers, part by part: 1.3.9 comes before 1.3.10, which a text
        // comparison would reverse. A leading dot yields an empty part, which is skipped.
        // std::stoul throws on a part that does not start with a number.
        auto key = [](const std::string& oid) {
            std::vector<unsigned long> k;
            std::stringstream ss(oid);
            std::string part;
            while (std::getline(ss, part, '.'))
                if (!part.empty()) k.push_back(std::stoul(part));
            return k;
        };
        std::sort(rows.begin(), rows.end(),
                  [&](const SnmprecRow& a, const SnmprecRow& b) { return key(a.oid) < key(b.oid); });
        std::string out;
        for (const SnmprecRow& r : rows) {
            const std::string oid = r.oid[0] == '.' ? r.oid.substr(1) : r.oid;
            out += oid + "|" + r.type + "|" + r.value + "\n";
        }
        return out;
    };
    // A single address needs one file. With several, each endpoint gets its own file, numbered by
    // its position in addresses, even when all share the one list.
    for (size_t i = 0; i < (many ? addresses.size() : 1); ++i) {
        const std::string file =
            many ? data + "/" + community + "/1.3.6.1.6.1.1." + std::to_string(i) + ".snmprec"
                 : data + "/" + community + ".snmprec";
        if (!WriteFile(file, text(records[records.size() == 1 ? 0 : i]))) {
            m_error = "cannot write " + file;
            return false;
        }
    }
    // Must follow the writing of the files, because it opens only what already exists. The server,
    // once it runs as nobody, has to read the data and write its cache.
    m_dir.OpenToAll();
    m_port = port ? port : FreeUdpPort(addresses[0]);
    std::vector<std::string> argv = {"snmpsimd", "--data-dir=" + data, "--cache-dir=" + cache,
                                     "--logging-method=file:" + LogFile()};
    if (getuid() == 0) {
        argv.push_back("--process-user=nobody");
        argv.push_back("--process-group=nogroup");
    }
    if (many) argv.push_back("--v2c-arch");
    for (const std::string& a : addresses)
        argv.push_back("--agent-udpv4-endpoint=" + a + ":" + std::to_string(m_port));
    // The process's own output goes to snmpsim.out, apart from the log that snmpsim writes itself;
    // that is where a failed start explains itself, so the error below quotes it.
    if (!m_proc.Start(argv, m_dir.Path() + "/snmpsim.out")) {
        m_error = "cannot start snmpsimd";
        return false;
    }
    const auto end = Clock::now() + std::chrono::milliseconds(startTimeoutMs);
    // Holds the endpoints still silent; each round asks only those again. With 1000 pending, a
    // round may last 200 + 2 * 1000 = 2200 ms. The deadline is checked between rounds, so the last
    // one can run past it.
    std::vector<std::string> pending = addresses;
    while (Clock::now() < end && m_proc.Running()) {
        // snmpsim answers about a thousand requests a second: give each round time for all of them.
        pending = ProbeAgents(pending, m_port, community, 200 + 2 * static_cast<int>(pending.size()));
        if (pending.empty()) return true;
    }
    m_error = "snmpsimd did not answer on every endpoint; " + ReadFile(m_dir.Path() + "/snmpsim.out");
    m_proc.Stop();
    return false;
}

void SnmpsimAgents::Stop() { m_proc.Stop(); }

namespace {

// snmptrap takes each variable as three separate arguments: OID, type letter and value.
std::vector<std::string> TrapVarArgs(const std::vector<TrapVar>& vars) {
    std::vector<std::string> out;
    for (const TrapVar& v : vars) {
        out.push_back(v.oid);
        out.push_back(std::string(1, v.type));
        out.push_back(v.value);
    }
    return out;
}

}  // namespace

bool SendTrapV1(const std::string& address, std::uint16_t port, const std::string& community,
                const std::string& enterprise, int generic, int specific, const std::vector<TrapVar>& vars) {
    // The order is fixed by snmptrap, and the variables must come last. The destination address
    // also serves as the agent address inside the trap.
    std::vector<std::string> argv = {"snmptrap",
                                     "-v",
                                     "1",
                                     "-c",
                                     community,
                                     address + ":" + std::to_string(port),
                                     enterprise,
                                     address,
                                     std::to_string(generic),
                                     std::to_string(specific),
                                     ""};
    for (const std::string& a : TrapVarArgs(vars)) argv.push_back(a);
    // True means that snmptrap exited with status 0. Traps are not acknowledged, so this does not
    // show that one arrived.
    return RunCommand(argv);
}

bool SendTrapV2c(const std::string& address, std::uint16_t port, const std::string& community,
                 const std::string& trapOid, const std::vector<TrapVar>& vars) {
    // A v2c trap has no enterprise, agent address or generic and specific numbers; the trap OID
    // identifies it.
    std::vector<std::string> argv = {
        "snmptrap", "-v", "2c", "-c", community, address + ":" + std::to_string(port), "", trapOid};
    for (const std::string& a : TrapVarArgs(vars)) argv.push_back(a);
    return RunCommand(argv);
}

// setns moves only the calling thread, so the work is done on a thread of its own and the caller
// stays in its namespace. The join makes it valid to capture by reference and to read joined
// afterwards. False means that fn did not run. fn must not throw, because an exception that leaves
// a thread ends the process.
bool RunInNamespace(const std::string& netns, const std::function<void()>& fn) {
    bool joined = false;
    std::thread t([&] {
        const int fd = open(("/var/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        joined = setns(fd, CLONE_NEWNET) == 0;
        close(fd);
        if (joined) fn();
    });
    t.join();
    return joined;
}

bool NetnsLab::Available(std::string* why) {
    if (geteuid() != 0) {
        if (why) *why = "network namespaces need root (CAP_SYS_ADMIN); this test runs in CI, which is root";
        return false;
    }
    // Running the command, not searching for it, shows that it is present and can be executed.
    std::string out;
    if (!RunCommand({"ip", "-V"}, &out)) {
        if (why) *why = "the ip command (iproute2) is missing";
        return false;
    }
    return true;
}

// Runs one ip command; on failure m_error keeps the full command line with its output, so Create
// can simply return false.
bool NetnsLab::Ip(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"ip"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    if (RunCommand(argv, &out)) return true;
    std::string cmd;
    for (const std::string& a : argv) cmd += a + " ";
    m_error = cmd + ": " + out;
    return false;
}

namespace {

// Namespaces left behind by a test process that died: their names carry its pid.
void RemoveStaleNamespaces() {
    std::string out;
    RunCommand({"ip", "netns", "list"}, &out);
    std::stringstream ss(out);
    std::string line;
    while (std::getline(ss, line)) {
        // ip may print an id after the name, as in "name (id: 0)", so the line is cut at the first
        // space.
        const std::string name = line.substr(0, line.find(' '));
        if (name.rfind("pbk", 0) != 0) continue;
        // atoi stops at the dash: "pbk1234-0-a1" gives 1234. A name without digits gives 0, which
        // the next test rejects, as kill with 0 would address the caller's own group.
        const pid_t pid = static_cast<pid_t>(std::atoi(name.c_str() + 3));
        // Signal 0 sends nothing and only checks that the process exists. Only ESRCH proves it is
        // gone; EPERM would mean a living process of another user, whose namespaces must stay.
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) RunCommand({"ip", "netns", "del", name});
    }
}

// Tells apart the labs of one process, whose names share the same pid.
std::atomic<int> g_labCount{0};

}  // namespace

bool NetnsLab::Create(int nAgents) {
    Destroy();
    RemoveStaleNamespaces();
    // For pid 1234 the first lab has the sender "pbk1234-0-s" and the agents "pbk1234-0-a0",
    // "pbk1234-0-a1" and so on. RemoveStaleNamespaces relies on this form.
    const std::string base = "pbk" + std::to_string(getpid()) + "-" + std::to_string(g_labCount++) + "-";
    const std::string net = "10.201.0.";
    // Set before the namespace is created, so that Destroy also cleans up when one of the steps
    // below fails.
    m_sender = base + "s";
    m_senderAddress = net + "1";
    // The order matters: the bridge must exist before it gets an address, and it must be up before
    // a route can use it. The first failing command ends the chain.
    if (!Ip({"netns", "add", m_sender}) || !Ip({"-n", m_sender, "link", "set", "lo", "up"}) ||
        !Ip({"-n", m_sender, "link", "add", "br0", "type", "bridge"}) ||
        !Ip({"-n", m_sender, "addr", "add", m_senderAddress + "/24", "dev", "br0"}) ||
        !Ip({"-n", m_sender, "link", "set", "br0", "up"}) ||
        !Ip({"-n", m_sender, "route", "add", "255.255.255.255/32", "dev", "br0"}))
        return false;
    for (int i = 0; i < nAgents; ++i) {
        const std::string ns = base + "a" + std::to_string(i);
        const std::string veth = "va" + std::to_string(i);
        const std::string addr = net + std::to_string(10 + i);
        if (!Ip({"netns", "add", ns})) return false;
        // Recorded as soon as the namespace exists, so Destroy finds it even if its wiring below
        // fails.
        m_agents.push_back(ns);
        m_agentAddresses.push_back(addr);
        // The veth pair is created from the sender's side with its far end placed directly in the
        // agent's namespace. Each agent can therefore call its end eth0, while the near ends need
        // the different names va0, va1 and so on.
        if (!Ip({"-n", ns, "link", "set", "lo", "up"}) ||
            !Ip({"-n", m_sender, "link", "add", veth, "type", "veth", "peer", "name", "eth0", "netns", ns}) ||
            !Ip({"-n", m_sender, "link", "set", veth, "master", "br0", "up"}) ||
            !Ip({"-n", ns, "addr", "add", addr + "/24", "dev", "eth0"}) ||
            !Ip({"-n", ns, "link", "set", "eth0", "up"}))
            return false;
    }
    return true;
}

// Deleting a namespace also removes its virtual devices, and a veth end takes its peer with it, so
// links and bridge need no commands of their own. The cleared names make a second call do nothing.
void NetnsLab::Destroy() {
    for (const std::string& ns : m_agents) RunCommand({"ip", "netns", "del", ns});
    if (!m_sender.empty()) RunCommand({"ip", "netns", "del", m_sender});
    m_agents.clear();
    m_agentAddresses.clear();
    m_sender.clear();
}

std::uint32_t NetnsLab::AgentIp(int i) const {
    in_addr a{};
    inet_pton(AF_INET, AgentAddress(i).c_str(), &a);
    return a.s_addr;
}

}  // namespace testpeers
