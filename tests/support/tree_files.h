// Tree files that tests start the program or its windows from.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace testpeers {

// Writes a tree file holding only the group "Root" and a header whose trap port is trapPort (0: the
// trap listener takes any free port, so several programs under test never fight over one).
bool WriteRootOnlyTreeFile(const std::string& path, DWORD trapPort = 0);
// The same with groups "Group 1" to "Group n" under the root.
bool WriteTreeFileWithGroups(const std::string& path, int groups, DWORD trapPort = 0);

}  // namespace testpeers
