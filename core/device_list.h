// The polling engine's list of the records of every device node, with the list lock that guards it.
// The engine owns one; the all-node list points at it so that a deleted device leaves it at once.
#pragma once

#include <list>

#include "platform/sync.h"

struct _CSmartUPSINF;

class CDeviceList {
public:
    // Not owned: every record belongs to its tree node.
    std::list<_CSmartUPSINF*> m_devices;
    // Take it around every walk or change of m_devices (after the message lock, before the node-id lock).
    CCriticalSection m_csList;
};
