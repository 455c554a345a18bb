// The tree file "SnmpUPSTree.dat": the configuration header, then every node of the all-node list with
// the stored parts of its record. Loading and saving live here; the group tree control only calls them.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/tree_node.h"
#include "platform/sync.h"
#include "platform/win_types.h"

constexpr const char* kTreeFileName = "SnmpUPSTree.dat";

// Directory part of a module path with a trailing "/" ("./" for a bare file name).
CString GetAppDirectory(const CString& modulePath);
// Full path of the running executable; "" when the system cannot tell.
CString GetModulePath();
// $XDG_DATA_HOME/Pembrosk, else ~/.local/share/Pembrosk, with a trailing "/".
CString GetUserDataDirectory();
// The tree file's path: in appDir, or, when appDir cannot be written (a program installed in a system
// folder would lose every change), in the user's data folder, which is created when missing.
CString ChooseTreeFilePath(const CString& appDir, const CString& fileName);
// ChooseTreeFilePath for the running executable's directory.
CString GetTreeFilePath(const CString& fileName = kTreeFileName);

// Loads the file into *pHeader and *pList and links the tree; returns its root. On any failure (no file,
// empty, unknown tag, short or malformed data) the list is emptied and its counter reset; then, with
// bNoDefault, NULL is returned, else a single group "Root" of id 0 is made and returned. The root is the
// first group of id 0; a file without one gets a new "Root" of id 0 holding every node that no group lists.
// *pUnreadable (when given) tells whether a file (or a link) was there that could not be read; a missing
// file is not, nor a folder or other special file of that name.
CTreeNode* LoadTreeFile(const CString& path, _UPSConfigHeader* pHeader, CCAllNodeList* pList, BOOL bNoDefault,
                        bool* pUnreadable = nullptr);
// The same from bytes in memory; *pFailed (when given) tells whether they could not be read.
CTreeNode* LoadTreeBytes(const std::uint8_t* data, size_t size, _UPSConfigHeader* pHeader,
                         CCAllNodeList* pList, BOOL bNoDefault, bool* pFailed = nullptr);
// Moves a tree file that could not be read out of the way of the next save, to a new name beside it
// with the local time in it ("SnmpUPSTree.dat.unreadable-20261219-054000", "-2" and on when taken);
// never over another file. Returns the new path, or "" when the file could not be moved.
CString KeepUnreadableTreeFile(const CString& path, std::time_t now);

// The whole file as bytes, always in the current version; pMsgLock (the polling engine's message lock,
// may be NULL) is held while the node list is written, so no reply changes a record meanwhile.
std::vector<std::uint8_t> StoreTreeBytes(const _UPSConfigHeader& header, CCAllNodeList* pList,
                                         CCriticalSection* pMsgLock);
// Writes the file: a new file beside the old one, flushed to disk, then renamed over it, so a failure
// at any point leaves the old file as it was. FALSE on failure, with the errno of the step that failed in
// *pError when given (0 when no system call failed).
BOOL SaveTreeFile(const CString& path, const _UPSConfigHeader& header, CCAllNodeList* pList,
                  CCriticalSection* pMsgLock, int* pError = nullptr);
// Replaces path with bytes in that same way.
BOOL WriteFileReplacing(const CString& path, const std::vector<std::uint8_t>& bytes, int* pError = nullptr);
