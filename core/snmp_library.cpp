// Quiet start of the SNMP library.
#include "core/snmp_library.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/private_dir.h"

namespace {

// Points the SNMP library at a private directory and turns off its configuration reading and state
// saving before init_snmp runs. One once-flag guards the whole sequence, so later calls change
// nothing and their application type is ignored. The directory getter returns an empty string
// until the first start has filled it.
std::once_flag g_startOnce;
std::string g_privateDir;

std::string MakePrivateDir() {
    // An unset or empty TMPDIR falls back to /tmp.
    const char* base = std::getenv("TMPDIR");
    return PrivateDirUnder(base && *base ? base : "/tmp", "pembrosk-snmp-");
}

}  // namespace

std::string SnmpLibraryPrivateDir() { return g_privateDir; }

void StartSnmpLibrary(const char* szAppType) {
    std::call_once(g_startOnce, [szAppType] {
        g_privateDir = MakePrivateDir();
        // The library reads these when it starts; empty lists load no MIB at all, so numeric OIDs only.
        setenv("MIBS", "", 1);
        // The final 1 replaces any value inherited from the user's environment.
        setenv("MIBDIRS", "", 1);
        setenv("SNMP_PERSISTENT_DIR", g_privateDir.c_str(), 1);
        setenv("SNMPCONFPATH", g_privateDir.c_str(), 1);
        // Set before init_snmp, since that call would otherwise read the configuration files.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_QUICK_PRINT, 1);
        netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, g_privateDir.c_str());
        netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_CONFIGURATION_DIR, g_privateDir.c_str());
        init_snmp(szAppType);
    });
}
