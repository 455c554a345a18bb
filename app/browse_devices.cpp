// Starting the default browser on the devices' web pages.
#include "app/browse_devices.h"

#include <QLoggingCategory>
#include <QProcess>
#include <thread>

#include "app/url.h"
#include "platform/text.h"

// Turns device addresses into page URLs and starts a detached browser process for each. An empty
// list returns at once, before the browser is looked up or a thread is made.
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)

CString DeviceUrl(DWORD dwIP) { return "http://" + text::InetNtoa(dwIP); }

int BrowseDevices(const std::vector<DWORD>& ips) {
    if (ips.empty()) return 0;
    CURL url;
    const QString program = QString::fromLocal8Bit(url.GetBrowserPath().c_str());
    int started = 0;
    for (DWORD ip : ips) {
        const QString page = QString::fromLatin1(DeviceUrl(ip).c_str());
        if (QProcess::startDetached(program, {page})) {
            ++started;
        } else {
            qCWarning(lcBrowser) << "cannot start the browser" << program << "for" << page;
        }
    }
    return started;
}

void BrowseDevicesInBackground(const std::vector<DWORD>& ips) {
    if (ips.empty()) return;
    // The list is captured by value because the detached thread can outlive the caller's vector,
    // and the count is dropped.
    std::thread([ips] { BrowseDevices(ips); }).detach();
}
