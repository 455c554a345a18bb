// Addresses for "Add Dev&ice...": the run of consecutive addresses to add and the one lookup of a host
// name, both in network byte order as the device records keep them.
#pragma once

#include <vector>

#include "platform/win_types.h"

// The first IPv4 address that getaddrinfo gives for name (network byte order); INADDR_NONE (all ones)
// when the name does not resolve. Blocks for as long as the lookup takes: call it off the GUI thread.
DWORD ResolveHostName(const CString& name);

// One device that "Add Dev&ice..." adds: its address and, for the first of a run typed as a host name,
// that name (empty otherwise).
struct DeviceToAdd {
    DWORD dwIP;
    CString strHostName;
};

// The devices for a first address (network byte order) and a count, counted up as a 32-bit host-order
// number: x.y.1.254, x.y.1.255, x.y.2.0. The run stops before 255.255.255.255, which is the broadcast
// address and never a device, so it never wraps to 0.x.x.x. A first address of 0 or all ones gives none.
// strHostName, when not empty, is the name the first address was resolved from.
std::vector<DeviceToAdd> ConsecutiveDevices(DWORD dwFirstIP, UINT nCount, const CString& strHostName);

// True when "Add Dev&ice..." has an address to work with: neither 0 nor all ones. Without one the command
// ends without adding anything or writing the tree file.
bool IsDeviceAddress(DWORD dwIP);
