// Consecutive device addresses and the host-name lookup of "Add Dev&ice...".
#include "app/device_addresses.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {
constexpr DWORD kNone = 0xFFFFFFFFu;
}

DWORD ResolveHostName(const CString& name) {
    if (name.empty()) return kNone;
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    // One socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    // On failure there is no list to free, so this return comes before freeaddrinfo.
    if (getaddrinfo(name.c_str(), nullptr, &hints, &result) != 0 || !result) return kNone;
    DWORD ip = kNone;
    for (addrinfo* p = result; p; p = p->ai_next) {
        if (p->ai_family == AF_INET && p->ai_addr) {
            ip = reinterpret_cast<const sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeaddrinfo(result);
    return ip;
}

bool IsDeviceAddress(DWORD dwIP) { return dwIP != 0 && dwIP != kNone; }

std::vector<DeviceToAdd> ConsecutiveDevices(DWORD dwFirstIP, UINT nCount, const CString& strHostName) {
    std::vector<DeviceToAdd> devices;
    if (!IsDeviceAddress(dwFirstIP)) return devices;
    // Counting needs host order: on a little-endian machine, adding 1 to the network-order value
    // would change the first octet instead of the last.
    const DWORD first = ntohl(dwFirstIP);
    for (UINT i = 0; i < nCount; ++i) {
        const DWORD host = first + i;
        if (host == kNone) break;
        devices.push_back({htonl(host), i == 0 ? strHostName : CString()});
    }
    return devices;
}
