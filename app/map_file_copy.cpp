// Copying a group's map picture into the map folder, with the time-stamped copy of what it replaces.
#include "app/map_file_copy.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

CString Trimmed(const CString& s) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == CString::npos) return CString();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// True when both name one existing file, whatever the spelling or links in between.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

MapCopyResult Failed(const CString& strOldMapFile, const CString& what, const fs::path& path,
                     const std::error_code& ec) {
    MapCopyResult r;
    r.strMapFile = strOldMapFile;
    r.bFailed = true;
    r.strError = what + " \"" + path.string() + "\": " + ec.message();
    return r;
}

// Copies from to to through a temporary file beside to, renamed over it at the end.
std::error_code CopyReplacing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::path temp = to;
    temp += ".part" + std::to_string(::getpid());
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    return ec;
}

}  // namespace

CString MapFolder(const CString& strTreeDir) { return strTreeDir + "MAPBMP/"; }

CString MapBackupName(const CString& strTarget, std::time_t now) {
    std::tm local;
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return strTarget + stamp + ".BMP";
}

MapCopyResult CopyMapFile(const CString& strPath, const CString& strOldMapFile, const CString& strTreeDir,
                          std::time_t now) {
    MapCopyResult result;
    const CString source = Trimmed(strPath);
    if (source.empty()) return result;

    const size_t slash = source.rfind('/');
    const CString name = slash == CString::npos ? source : source.substr(slash + 1);
    const fs::path from(source);
    std::error_code ec;
    if (name.empty() || !fs::is_regular_file(from, ec)) {
        return Failed(strOldMapFile, "Cannot read", from,
                      ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    }

    const fs::path folder(MapFolder(strTreeDir));
    fs::create_directories(folder, ec);
    if (ec) return Failed(strOldMapFile, "Cannot create", folder, ec);

    const CString target = MapFolder(strTreeDir) + name;
    result.strMapFile = target;
    if (SameFile(from, target)) return result;

    const bool targetIsOld =
        target == strOldMapFile || (!strOldMapFile.empty() && SameFile(target, strOldMapFile));
    if (!targetIsOld && fs::exists(target, ec)) {
        // A second replacement within the same second gets a numbered name: it never overwrites the copy
        // of the picture replaced before it.
        fs::path backup(MapBackupName(target, now));
        for (int n = 1; fs::exists(backup, ec) && n < 1000; ++n) {
            const CString name = MapBackupName(target, now);
            backup = name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".BMP";
        }
        fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) return Failed(strOldMapFile, "Cannot copy", backup, ec);
    }

    ec = CopyReplacing(from, target);
    if (ec) return Failed(strOldMapFile, "Cannot copy", fs::path(target), ec);
    return result;
}
