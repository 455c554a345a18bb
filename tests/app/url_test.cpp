// The default browser: the parse rules on command texts, and a fake browser registered as the desktop's
// http handler in private XDG folders, started once per device address.
#include "app/url.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/browse_devices.h"

namespace fs = std::filesystem;

namespace {

struct CommandCase {
    const char* command;
    const char* path;
};

// clang-format off
const CommandCase kCommands[] = {
    // A program path with slashes, a blank and arguments: the path before that blank.
    {"/usr/lib/firefox/firefox %u",                       "/usr/lib/firefox/firefox"},
    {"/opt/web/browser -new-window --url %U",             "/opt/web/browser"},
    // A quoted program path with unquoted arguments: the quoted path.
    {"\"/opt/My Browser/browser\" --url %u",              "/opt/My Browser/browser"},
    // Quoted arguments after it do not stretch the path to the last quote of the line.
    {"\"/opt/My Browser/browser\" \"%u\"",                "/opt/My Browser/browser"},
    {"say \"quoted\" words",                              "quoted"},
    // One double quote only: first and last are the same character, the text stays as read.
    {"\"/opt/odd/browser %u",                             "\"/opt/odd/browser %u"},
    // The only slash is the first character: not a folder part; the first word is the program.
    {"/browser %u",                                       "/browser"},
    // Blanks inside the folders before the last slash do not cut the path.
    {"/opt/my web/bin/browser %u",                        "/opt/my web/bin/browser"},
    // A bare program name, with and without arguments, is found on the PATH.
    {"firefox %u",                                        "firefox"},
    {"chromium",                                          "chromium"},
    {"/usr/bin/chromium",                                 "/usr/bin/chromium"},
    {"",                                                  ""},
};
// clang-format on

TEST(UrlTest, BrowserCommandGivesTheProgramPath) {
    for (const CommandCase& c : kCommands) {
        EXPECT_EQ(CURL::ParseBrowserCommand(c.command), c.path) << c.command;
    }
}

TEST(UrlTest, DeviceUrlIsHttpAndTheDottedAddress) {
    EXPECT_EQ(DeviceUrl(inet_addr("192.168.1.20")), "http://192.168.1.20");
    EXPECT_EQ(DeviceUrl(inet_addr("10.0.0.255")), "http://10.0.0.255");
}

// Private XDG folders in which a fake browser script is the default http handler; the script appends
// its arguments to a log. The environment is put back when the test ends.
class DesktopHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // xdg-mime comes with xdg-utils, which pembrosk.sh installs.
        if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) GTEST_SKIP() << "xdg-mime is not installed";
        m_dir = fs::temp_directory_path() / ("pembrosk-ddx-browser-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data" / "applications");
        fs::create_directories(m_dir / "config");
        fs::create_directories(m_dir / "system");
        m_log = m_dir / "started.log";
        m_browser = m_dir / "fake-browser";
        {
            std::ofstream script(m_browser);
            script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << m_log.string()
                   << "'; done\n";
        }
        fs::permissions(m_browser, fs::perms::owner_all);
        Save("XDG_DATA_HOME", (m_dir / "data").string());
        Save("XDG_CONFIG_HOME", (m_dir / "config").string());
        Save("XDG_DATA_DIRS", (m_dir / "system").string());
        Save("XDG_CONFIG_DIRS", (m_dir / "system").string());
        Save("XDG_CURRENT_DESKTOP", nullptr);
        Save("DESKTOP_SESSION", nullptr);
        Save("BROWSER", nullptr);
    }
    void TearDown() override {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    void Save(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old ? old : ""});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    void Save(const char* name, const std::string& value) { Save(name, value.c_str()); }
    void RegisterHandler(const std::string& exec) {
        std::ofstream(m_dir / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n";
        std::ofstream(m_dir / "data" / "applications" / "fake-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Fake\nExec=" << exec
            << "\n\n[Desktop Action private]\nExec=/nowhere/else --private\n";
    }
    // The lines of the log once it holds n of them, or what it holds after the time limit.
    std::vector<std::string> WaitForLog(size_t n) const {
        std::vector<std::string> lines;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            lines.clear();
            std::ifstream in(m_log);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        return lines;
    }

    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
    fs::path m_dir;
    fs::path m_log;
    fs::path m_browser;
};

TEST_F(DesktopHandlerTest, HandlerOfTheDesktopIsTheBrowser) {
    RegisterHandler(m_browser.string() + " %u");
    EXPECT_EQ(CURL::DesktopHandlerCommand(), m_browser.string() + " %u");
    CURL url;
    EXPECT_EQ(url.GetBrowserPath(), m_browser.string());
}

TEST_F(DesktopHandlerTest, WithoutAHandlerBrowserVariableThenXdgOpen) {
    EXPECT_EQ(CURL::DesktopHandlerCommand(), "");
    setenv("BROWSER", "/opt/web/browser %s:/usr/bin/other", 1);
    EXPECT_EQ(CURL().GetBrowserPath(), "/opt/web/browser");
    unsetenv("BROWSER");
    EXPECT_EQ(CURL().GetBrowserPath(), "xdg-open");
}

TEST_F(DesktopHandlerTest, BrowserStartsOncePerDeviceWithItsUrl) {
    RegisterHandler(m_browser.string() + " %u");
    const std::vector<DWORD> ips = {inet_addr("127.0.0.1"), inet_addr("192.168.1.254"),
                                    inet_addr("10.1.2.3")};
    EXPECT_EQ(BrowseDevices(ips), 3);
    std::vector<std::string> lines = WaitForLog(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lines = WaitForLog(3);
    std::sort(lines.begin(), lines.end());
    const std::vector<std::string> expected = {"http://10.1.2.3", "http://127.0.0.1", "http://192.168.1.254"};
    EXPECT_EQ(lines, expected);
}

TEST_F(DesktopHandlerTest, BackgroundBrowsingStartsTheSameWay) {
    RegisterHandler(m_browser.string() + " %u");
    BrowseDevicesInBackground({inet_addr("127.0.0.7"), inet_addr("127.0.0.8")});
    std::vector<std::string> lines = WaitForLog(2);
    std::sort(lines.begin(), lines.end());
    const std::vector<std::string> expected = {"http://127.0.0.7", "http://127.0.0.8"};
    EXPECT_EQ(lines, expected);
}

TEST_F(DesktopHandlerTest, ProgramThatCannotStartIsCountedOut) {
    RegisterHandler("/nowhere/browser %u");
    // xdg-mime does not name a handler whose program is missing; $BROWSER then names one that is.
    setenv("BROWSER", "/nowhere/browser", 1);
    EXPECT_EQ(BrowseDevices({inet_addr("127.0.0.1")}), 0);
    EXPECT_EQ(BrowseDevices({}), 0);
}

}  // namespace
