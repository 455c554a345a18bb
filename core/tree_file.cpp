// Loading and saving the tree file, and where it lives.
#include "core/tree_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/archive.h"

namespace {

// The node version that a header tag selects; "" for a tag of no known version (case counts).
CString NodeVersionForTag(const CString& tag) {
    if (tag == _UPSConfigHeader::kTag10) return "V1.0";
    if (tag == _UPSConfigHeader::kTag11) return "V1.1";
    if (tag == _UPSConfigHeader::kTag12) return "V1.2";
    return "";
}

bool ReadWholeFile(const CString& path, std::vector<std::uint8_t>* out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        out->resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < out->size()) {
            const ssize_t n = read(fd, out->data() + done, out->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                out->resize(done);  // the file shrank while we read it
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    close(fd);
    return ok;
}

bool WriteAll(int fd, const std::uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w == 0) errno = EIO;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

CTreeNode* MakeDefaultRoot(CCAllNodeList* pList) {
    CTreeNode* root = new CTreeNode;
    root->m_dwId = pList->GetNextId();
    root->m_pInfo->m_BasicInfo.m_dwNodeId = root->m_dwId;
    root->UpdateIcon(FALSE);
    root->m_strName = "Root";
    pList->AddTail(root);
    root->LinkChildren(pList);
    return root;
}

// A stored list without a group of id 0: a new root at the head of the list takes every node that no
// other node lists as its child, so nothing of the file is hidden or lost (a device of id 0, which only a
// damaged file holds, stays in the list unlinked).
CTreeNode* AdoptUnlistedNodes(CCAllNodeList* pList) {
    std::unordered_set<DWORD> listed;
    for (CTreeNode* n : *pList)
        for (DWORD id : n->m_childIds)
            if (id != n->m_dwId) listed.insert(id);
    CTreeNode* root = new CTreeNode;
    root->m_strName = "Root";
    for (CTreeNode* n : *pList)
        if (n->m_dwId != 0 && !listed.count(n->m_dwId)) root->m_childIds.push_back(n->m_dwId);
    pList->AddHead(root);
    if (pList->GetLastId() < 0) pList->SetLastId(0);
    return root;
}

}  // namespace

CString GetAppDirectory(const CString& modulePath) {
    const std::filesystem::path dir = std::filesystem::path(modulePath).parent_path();
    if (dir.empty()) return "./";
    const CString s = dir.string();
    return s.back() == '/' ? s : s + "/";
}

CString GetModulePath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return CString(buf, static_cast<size_t>(n));
}

CString GetUserDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return CString(xdg) + (CString(xdg).back() == '/' ? "" : "/") + "Pembrosk/";
    const char* home = std::getenv("HOME");
    CString base = (home && home[0]) ? CString(home) : CString(".");
    if (base.back() != '/') base += '/';
    return base + ".local/share/Pembrosk/";
}

CString ChooseTreeFilePath(const CString& appDir, const CString& fileName) {
    if (access(appDir.c_str(), W_OK) == 0) return appDir + fileName;
    const CString dataDir = GetUserDataDirectory();
    // Every missing level; a failure shows when the file is written.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    return dataDir + fileName;
}

CString GetTreeFilePath(const CString& fileName) {
    return ChooseTreeFilePath(GetAppDirectory(GetModulePath()), fileName);
}

CTreeNode* LoadTreeBytes(const std::uint8_t* data, size_t size, _UPSConfigHeader* pHeader,
                         CCAllNodeList* pList, BOOL bNoDefault, bool* pFailed) {
    if (pFailed) *pFailed = false;
    try {
        if (size == 0) throw CArchiveException("empty tree file");
        CArchive ar(data, size);
        pHeader->Serialize(ar);
        const CString version = NodeVersionForTag(pHeader->m_strTag);
        if (version.empty()) {
            pHeader->SetDefaults();
            throw CArchiveException("unknown tree file tag");
        }
        pHeader->m_strTag = _UPSConfigHeader::kTag12;
        pList->RemoveAllNodes();
        pList->Serialize(ar, version);
        CTreeNode* root = nullptr;
        for (CTreeNode* n : *pList)
            if (n->m_dwId == 0 && !n->IsDevice()) {
                root = n;
                break;
            }
        if (!root) root = AdoptUnlistedNodes(pList);
        root->LinkChildren(pList);
        for (CTreeNode* n : *pList) n->UpdateIcon(n->IsDevice());
        return root;
    } catch (const std::exception&) {
        if (pFailed) *pFailed = true;
        pList->RemoveAllNodes();
        pList->SetLastId(-1);
        if (bNoDefault) return nullptr;
        return MakeDefaultRoot(pList);
    }
}

CTreeNode* LoadTreeFile(const CString& path, _UPSConfigHeader* pHeader, CCAllNodeList* pList, BOOL bNoDefault,
                        bool* pUnreadable) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) bytes.clear();
    bool failed = false;
    CTreeNode* root = LoadTreeBytes(bytes.data(), bytes.size(), pHeader, pList, bNoDefault, &failed);
    struct stat st;
    // Only a file (or a link) is the user's tree file; anything else at that path is left where it is.
    if (pUnreadable)
        *pUnreadable =
            failed && lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
    return root;
}

CString KeepUnreadableTreeFile(const CString& path, std::time_t now) {
    struct tm local;
    char stamp[32];
    if (!localtime_r(&now, &local) || strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) return "";
    const CString base = path + ".unreadable-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const CString kept = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces a file of that name; the old name goes once the new one holds it.
        if (link(path.c_str(), kept.c_str()) == 0) {
            if (unlink(path.c_str()) == 0) return kept;
            unlink(kept.c_str());
            return "";
        }
        if (errno == EEXIST) continue;
        // Where the file system has no hard links, a rename to a name that is free does the same.
        struct stat st;
        if (lstat(kept.c_str(), &st) == 0) continue;
        return rename(path.c_str(), kept.c_str()) == 0 ? kept : CString();
    }
    return "";
}

std::vector<std::uint8_t> StoreTreeBytes(const _UPSConfigHeader& header, CCAllNodeList* pList,
                                         CCriticalSection* pMsgLock) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    _UPSConfigHeader current = header;
    current.m_strTag = _UPSConfigHeader::kTag12;
    current.Serialize(ar);
    std::unique_lock<CCriticalSection> lock;
    if (pMsgLock) lock = std::unique_lock<CCriticalSection>(*pMsgLock);
    pList->Serialize(ar, "V1.2");
    return bytes;
}

BOOL WriteFileReplacing(const CString& givenPath, const std::vector<std::uint8_t>& bytes, int* pError) {
    // A tree file that is a link to another file stays a link: the file it names is replaced.
    CString path = givenPath;
    if (char* real = realpath(givenPath.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    const size_t slash = path.rfind('/');
    const CString dir = slash == CString::npos ? CString(".") : path.substr(0, slash + 1);
    CString tmpl = path + ".XXXXXX";
    const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        if (pError) *pError = errno;
        return FALSE;
    }
    struct stat old;
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The first failing step's errno is the reason.
    int error = 0;
    if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes.data(), bytes.size()) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error && rename(tmpl.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        unlink(tmpl.c_str());
        if (pError) *pError = error;
        return FALSE;
    }
    // Make the rename itself durable.
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return TRUE;
}

BOOL SaveTreeFile(const CString& path, const _UPSConfigHeader& header, CCAllNodeList* pList,
                  CCriticalSection* pMsgLock, int* pError) {
    try {
        return WriteFileReplacing(path, StoreTreeBytes(header, pList, pMsgLock), pError);
    } catch (const std::bad_alloc&) {
        if (pError) *pError = ENOMEM;
    } catch (const std::exception&) {
        if (pError) *pError = 0;
    }
    return FALSE;
}
