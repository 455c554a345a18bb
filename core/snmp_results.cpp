// The batch of worker results: its release when a post is dropped.
#include "core/snmp_results.h"

void CSnmpResults::Free(LPARAM lParam) { delete reinterpret_cast<CSnmpResults*>(lParam); }
