// Folders of the user's own under a shared folder such as /tmp.
#pragma once

#include <string>

// parent/<prefix><uid>, made with mode 0700 when missing. It is used only when it is a real directory
// (not a link) owned by this user and closed to everyone else: a folder of that name that another user
// made first is never used, and a fresh parent/<prefix>XXXXXX is made instead. Empty when neither can
// be had.
std::string PrivateDirUnder(const std::string& parent, const std::string& prefix);
