// Load and save of a tree file of 10,000 devices in 100 groups: times, file size and memory per device.
// Usage: tree_file_bench [groups] [devices per group]
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tree_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PeakRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Median of runs of f, in ms.
double Median(int runs, const std::function<void()>& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        t.push_back(Ms(Clock::now() - start));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A tree as the program builds it: groups under the root, devices found by discovery in each group, with
// the texts their agents report.
void BuildTree(CCAllNodeList* list, int groups, int perGroup) {
    CTreeNode* root = new CTreeNode;
    root->m_dwId = list->GetNextId();
    root->m_strName = "Root";
    list->AddTail(root);
    for (int g = 0; g < groups; ++g) {
        CTreeNode* group = new CTreeNode;
        group->m_dwId = list->GetNextId();
        group->m_strName = "Building " + std::to_string(g);
        group->m_strMapFile = "MAPBMP/building" + std::to_string(g) + ".BMP";
        group->m_pInfo->m_BasicInfo.m_pParentNode = root;
        list->AddTail(group);
        root->AddChild(group);
        for (int d = 0; d < perGroup; ++d) {
            const DWORD ip = 0x0A000000u | (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(d + 1);
            _CSmartUPSINF* r = new _CSmartUPSINF;
            r->m_Query.m_dwIP = ip;
            r->m_EmailSender.m_dwIP = ip;
            r->m_SmsSender.m_dwIP = ip;
            r->m_Query.m_strAddress = "10.0." + std::to_string(g) + "." + std::to_string(d + 1);
            r->m_BasicInfo.m_strSysName = "ups-" + std::to_string(g) + "-" + std::to_string(d);
            r->m_BasicInfo.m_strSysLocation = "Building " + std::to_string(g) + ", rack " + std::to_string(d);
            r->m_BasicInfo.m_strSysContact = "facilities@example.net";
            r->m_BasicInfo.m_strModel = "Intelligent 3000";
            r->m_BasicInfo.m_strManufacturer = "ACME";
            r->m_BasicInfo.m_strOid1_2_1 = "2.1.7";
            CTreeNode* dev = new CTreeNode(r);
            list->AddTail(dev);
            dev->m_dwId = list->GetNextId();
            r->m_BasicInfo.m_dwNodeId = dev->m_dwId;
            r->m_BasicInfo.m_pParentNode = group;
            dev->UpdateIcon(TRUE);
            dev->m_ptPos = {16 + 96 * (d % 8), 16 + 86 * (d / 8)};
            group->AddChild(dev);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int groups = argc > 1 ? std::atoi(argv[1]) : 100;
    const int perGroup = argc > 2 ? std::atoi(argv[2]) : 100;
    const int devices = groups * perGroup;
    const int runs = 7;
    // Beside the program, where the real file lives (and on the same file system).
    std::string tmpl = GetAppDirectory(GetModulePath()) + "tree-bench-XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    const std::string path = tmpl + "/" + kTreeFileName;
    _UPSConfigHeader header;

    // The file is made in a child process, so its tree does not count in this process's memory figures.
    const pid_t pid = fork();
    if (pid == 0) {
        CCAllNodeList list;
        BuildTree(&list, groups, perGroup);
        _exit(SaveTreeFile(path, header, &list, nullptr) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    const auto fileSize = std::filesystem::file_size(path);

    const long rssBefore = PeakRssKb();
    const size_t heapBefore = HeapInUse();
    CCAllNodeList list;
    CTreeNode* root = LoadTreeFile(path, &header, &list, TRUE);
    if (!root || list.size() != static_cast<size_t>(devices + groups + 1)) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const size_t heapLoaded = HeapInUse() - heapBefore;
    const long rssPeak = PeakRssKb() - rssBefore;

    // Freeing the loaded trees is not part of a load: they are kept until all runs are done.
    std::vector<std::unique_ptr<CCAllNodeList>> loaded;
    const double load = Median(runs, [&] {
        loaded.push_back(std::make_unique<CCAllNodeList>());
        _UPSConfigHeader h;
        LoadTreeFile(path, &h, loaded.back().get(), TRUE);
    });
    loaded.clear();
    CCriticalSection msgLock;
    std::vector<std::uint8_t> bytes;
    const double store = Median(runs, [&] { bytes = StoreTreeBytes(header, &list, &msgLock); });
    const double save = Median(runs, [&] { SaveTreeFile(path, header, &list, &msgLock); });
    const double link = Median(runs, [&] { root->LinkChildren(&list); });

    std::printf("tree file: %d devices in %d groups, %zu bytes (%.0f bytes per device)\n", devices, groups,
                static_cast<size_t>(fileSize), static_cast<double>(fileSize) / devices);
    std::printf("load (read, parse, link), median of %d: %8.2f ms\n", runs, load);
    std::printf("  of which linking:                    %8.2f ms\n", link);
    std::printf("save (to bytes, message lock held):    %8.2f ms\n", store);
    std::printf("save (new file, fsync, rename):        %8.2f ms\n", save);
    std::printf("heap in use after load:   %8.0f bytes per device\n",
                static_cast<double>(heapLoaded) / devices);
    std::printf("peak RSS rise while loading: %5.0f bytes per device\n", rssPeak * 1024.0 / devices);
    std::filesystem::remove_all(tmpl);
    return 0;
}
