// "&Browse Device(s)...": each device's web page in the default browser, one process per device.
#pragma once

#include <vector>

#include "platform/win_types.h"

// "http://" and the dotted address (network byte order).
CString DeviceUrl(DWORD dwIP);

// Starts the browser program (CURL::GetBrowserPath, found once for the whole call) with each device's
// URL as its one argument, without a shell, in the order given. Returns how many were started; one that
// cannot be started leaves a warning in the log and the others still start.
int BrowseDevices(const std::vector<DWORD>& ips);

// BrowseDevices on a thread of its own, for the GUI thread: asking the desktop for its handler runs a
// helper program, which the window does not wait for.
void BrowseDevicesInBackground(const std::vector<DWORD>& ips);
