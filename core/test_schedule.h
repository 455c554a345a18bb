// The schedule record every tree node carries: a time and two values, stored and restored only.
#pragma once

#include <cstdint>

#include "platform/archive.h"
#include "platform/win_types.h"

class CTestSchedule {
public:
    CTestSchedule() = default;
    virtual ~CTestSchedule() = default;

    // The time value (12 bytes), then the flag and the value as DWORDs.
    void Serialize(CArchive& ar);

    std::int64_t m_time = 0;  // seconds since 1970
    DWORD m_dwFlag = 1;
    DWORD m_dwValue = 0;
};
