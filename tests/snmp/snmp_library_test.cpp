// The library's quiet start through the engine: no MIB file, no configuration file and no persistent
// state of the user's or the system's SNMP set-up is read or written. The library starts once per
// process, so this program holds this one test.
#include "core/snmp_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/request_lists.h"
#include "core/yumo_snmp.h"
#include "tests/support/snmp_agents.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::set<std::string> FilesUnder(const fs::path& dir) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.insert(e.path().string());
    return files;
}

TEST(SnmpLibrary, EngineStartsTheLibraryWithoutTheSystemsMibsConfigurationOrState) {
    testpeers::TempDir scratch("pembrosk-snmp-start");
    const fs::path root = scratch.Path();
    // What a user's SNMP set-up could hold, each of it pointed at by the environment the program inherits.
    Write(root / "mibs/PEMBROSK-TEST-MIB.txt",
          "PEMBROSK-TEST-MIB DEFINITIONS ::= BEGIN\n"
          "pembroskTestRoot OBJECT IDENTIFIER ::= { iso 3 6 1 4 1 99999 }\n"
          "END\n");
    for (const char* conf : {"home/.snmp/snmp.conf", "conf/snmp.conf"})
        Write(root / conf, "defSecurityName bob\n");
    fs::create_directories(root / "tmp");
    // A folder of the private directory's name that is open to everyone, as another user could leave
    // in a shared temporary folder: the library must not use it.
    const fs::path planted = root / "tmp" / ("pembrosk-snmp-" + std::to_string(getuid()));
    fs::create_directories(planted);
    fs::permissions(planted, fs::perms::all);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("MIBS", "ALL", 1);
    setenv("MIBDIRS", (root / "mibs").c_str(), 1);
    setenv("SNMPCONFPATH", (root / "conf").c_str(), 1);
    setenv("SNMP_PERSISTENT_DIR", (root / "persist").c_str(), 1);
    const std::set<std::string> before = FilesUnder(root);
    const bool systemStateBefore = fs::exists("/var/lib/snmp/Ravelund.conf");

    {
        CYumoSnmp engine;
        EXPECT_TRUE(engine.IsRunning());
        // Numeric names parse; the MIB in MIBDIRS was not loaded, the configuration was not read.
        EXPECT_EQ(g_oidEnterprise935.m_nOidLen, 8);
        EXPECT_EQ(find_tree_node("pembroskTestRoot", -1), nullptr);
        EXPECT_EQ(netsnmp_ds_get_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_SECNAME), nullptr);
        engine.Stop(1);
    }
    // What the library's shut-down would save is not saved anywhere.
    snmp_store("Ravelund");

    const std::string priv = SnmpLibraryPrivateDir();
    ASSERT_EQ(priv.rfind((root / "tmp").string() + "/", 0), 0u) << priv;
    EXPECT_NE(fs::path(priv), planted) << "a directory open to others was used";
    EXPECT_TRUE(fs::is_empty(planted));
    struct stat st {};
    ASSERT_EQ(stat(priv.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const std::string& f : FilesUnder(root)) {
        if (f.rfind(priv + "/", 0) != 0) {
            EXPECT_EQ(before.count(f), 1u) << "written outside the private directory: " << f;
        }
    }
    EXPECT_FALSE(fs::exists(root / "persist"));
    if (!systemStateBefore) {
        EXPECT_FALSE(fs::exists("/var/lib/snmp/Ravelund.conf"));
    }
}

}  // namespace
