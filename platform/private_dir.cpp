// Folders of the user's own under a shared folder such as /tmp.
#include "platform/private_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsPrivateDir(const std::string& dir) {
    struct stat st;
    // lstat does not follow a link, so a link fails S_ISDIR; mode 0750 & 077 leaves 050 and fails
    // too.
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

std::string PrivateDirUnder(const std::string& parent, const std::string& prefix) {
    const std::string dir = parent + "/" + prefix + std::to_string(getuid());
    // Fails when the folder already exists; the result is ignored because the check below decides
    // either way.
    mkdir(dir.c_str(), 0700);
    if (IsPrivateDir(dir)) return dir;
    std::string pattern = parent + "/" + prefix + "XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then names the new folder.
    if (mkdtemp(pattern.data()) != nullptr) return pattern;
    return std::string();
}
