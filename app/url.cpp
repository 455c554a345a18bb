// Finding the default web browser through the desktop's http handler, $BROWSER or xdg-open.
#include "app/url.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

Q_LOGGING_CATEGORY(lcBrowser, "pembrosk.browser", QtWarningMsg)

namespace {

// xdg-mime is a short shell script; a desktop whose query hangs must not hold the window longer.
constexpr int kQueryTimeoutMs = 3000;

// Returns the name of a .desktop file, not a command, and an empty string on each failure. It
// blocks the caller: up to 3 s for the start, 3 s for the answer and 3 s more after a kill.
CString QueryDefaultHandler() {
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/http"});
    if (!query.waitForStarted(kQueryTimeoutMs)) return CString();
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        qCWarning(lcBrowser) << "xdg-mime did not answer in time";
        // kill() does not wait for the process to end; the second wait keeps query from being
        // destroyed while its child still runs.
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return CString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return CString();
    return query.readAllStandardOutput().trimmed().toStdString();
}

// The order is the search priority: the user's own folder comes before the system ones. Each entry
// ends in a slash because the file name is appended directly.
std::vector<CString> ApplicationFolders() {
    std::vector<CString> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        folders.push_back(CString(dataHome) + "/applications/");
    } else if (const char* home = std::getenv("HOME")) {
        folders.push_back(CString(home) + "/.local/share/applications/");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (CString dir; std::getline(dirs, dir, ':');) {
        // An empty entry, as in "/a::/b", would otherwise become "/applications/" at the root.
        if (!dir.empty()) folders.push_back(dir + "/applications/");
    }
    return folders;
}

// The Exec key of the [Desktop Entry] group only: the actions' groups have Exec lines of their own.
CString ExecOfDesktopFile(const CString& path) {
    std::ifstream in(path);
    if (!in) return CString();
    bool inEntry = false;
    for (CString line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // The match is at the start of the line, so "TryExec=" is not taken for "Exec=".
        if (inEntry && line.compare(0, 5, "Exec=") == 0) return line.substr(5);
    }
    return CString();
}

}  // namespace

CURL::CURL() = default;
CURL::~CURL() = default;

CString CURL::ParseBrowserCommand(const CString& command) {
    const size_t firstQuote = command.find('"');
    if (firstQuote != CString::npos) {
        // The quote that closes the first one, not the last quote of the line: arguments may be quoted too.
        const size_t closingQuote = command.find('"', firstQuote + 1);
        if (closingQuote == CString::npos) return command;
        return command.substr(firstQuote + 1, closingQuote - firstQuote - 1);
    }
    const size_t lastSlash = command.rfind('/');
    if (lastSlash != CString::npos && lastSlash > 0) {
        // Searching from the last slash keeps blanks in folder names: "/opt/My App/run %u" gives
        // "/opt/My App/run". With no blank after that slash, as in "run --dir=/tmp", the first
        // blank decides and gives "run".
        const size_t blank = command.find(' ', lastSlash);
        if (blank != CString::npos) return command.substr(0, blank);
    }
    const size_t blank = command.find(' ');
    return blank == CString::npos ? command : command.substr(0, blank);
}

CString CURL::DesktopHandlerCommand() {
    const CString desktopId = QueryDefaultHandler();
    // The name is joined to a folder path below, so one with a slash could lead out of that folder
    // and is refused.
    if (desktopId.empty() || desktopId.find('/') != CString::npos) return CString();
    for (const CString& folder : ApplicationFolders()) {
        const CString exec = ExecOfDesktopFile(folder + desktopId);
        // A missing file and one without an Exec value both give an empty string, so the search
        // goes on to the next folder.
        if (!exec.empty()) return exec;
    }
    qCWarning(lcBrowser) << "no desktop file found for" << desktopId.c_str();
    return CString();
}

CString CURL::GetBrowserPath() {
    // After the first call the path is never empty, since "xdg-open" is the last resort, so the
    // blocking query runs once per object.
    if (!m_strPath.empty()) return m_strPath;
    m_strPath = ParseBrowserCommand(DesktopHandlerCommand());
    if (m_strPath.empty()) {
        const char* browser = std::getenv("BROWSER");
        if (browser && *browser) {
            const CString first(browser);
            // $BROWSER may list several commands split by colons: "one %s:two" gives "one".
            // Without a colon, find() returns npos and substr() takes the whole text.
            m_strPath = ParseBrowserCommand(first.substr(0, first.find(':')));
        }
    }
    if (m_strPath.empty()) m_strPath = "xdg-open";
    return m_strPath;
}
