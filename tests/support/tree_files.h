// Tree files that tests start the program or its windows from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace testpeers {

// Writes a tree file holding only the group "Root" and a header whose trap port is trapPort (0: the
// trap listener takes any free port, so several programs under test never fight over one).
bool WriteRootOnlyTreeFile(const std::string& path, DWORD trapPort = 0);
// The same with groups "Group 1" to "Group n" under the root.
bool WriteTreeFileWithGroups(const std::string& path, int groups, DWORD trapPort = 0);

// A device of a tree file: the agent's address and port, polled every intervalMs.
struct TreeDevice {
    std::string address;
    std::uint16_t port;
    DWORD intervalMs;
};
// The root alone with these devices as its children.
bool WriteTreeFileWithDevices(const std::string& path, const std::vector<TreeDevice>& devices,
                              DWORD trapPort = 0);

}  // namespace testpeers
