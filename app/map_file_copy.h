// "&Change Map...": the chosen picture is copied under its own name into the folder "MAPBMP" beside the
// tree file, keeping a time-stamped copy of a different picture of that name that it would overwrite.
#pragma once

#include <ctime>

#include "platform/win_types.h"

struct MapCopyResult {
    // The group's map file after the command: the copy in "MAPBMP", empty for an empty path, or the old
    // map file when the copy failed.
    CString strMapFile;
    // Set when the folder, the time-stamped copy or the copy itself could not be made; strError then says
    // which file and why, for the message box.
    bool bFailed = false;
    CString strError;
};

// The folder "MAPBMP/" inside treeDir (which ends with '/').
CString MapFolder(const CString& strTreeDir);

// The name of the time-stamped copy of target: target, the local time as "%Y%m%d%H%M%S", then ".BMP".
// When that file exists already (a second replacement within the same second), "-1", "-2" ... go before
// ".BMP".
CString MapBackupName(const CString& strTarget, std::time_t now);

// Copies strPath (blanks trimmed at both ends; a relative path is taken from the current directory) to
// MapFolder(strTreeDir) + its file name. strOldMapFile is the group's map file until now: when the target
// already holds a different picture than that one, the target is first copied to MapBackupName(target,
// now). A target that is the chosen file itself, by another spelling or through a link, is left untouched.
// The copy is written beside the target and renamed over it, so a failed copy leaves the old picture.
MapCopyResult CopyMapFile(const CString& strPath, const CString& strOldMapFile, const CString& strTreeDir,
                          std::time_t now);
