// Starts the SNMP library once per process without reading or writing anything of the system's SNMP
// set-up: no MIB files, no configuration files, no persistent state outside a private directory.
#pragma once

#include <string>

// Idempotent; the first call decides the application type that names the library's own files.
// Call before any thread uses the library.
void StartSnmpLibrary(const char* szAppType);

// The private directory the library is pointed at (created 0700 on first start).
std::string SnmpLibraryPrivateDir();
