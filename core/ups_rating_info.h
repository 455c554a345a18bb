// Rating values of a UPS from its status replies; kept in memory only.
#pragma once

#include "platform/archive.h"

class CUPSRatingInfo {
public:
    CUPSRatingInfo() = default;
    virtual ~CUPSRatingInfo() = default;

    // The three values in order, each as a DWORD.
    virtual void Serialize(CArchive& ar);

    int m_nOid5_2_1 = 0;
    int m_nOid2_2_6 = 0;
    int m_nConfigInputFreq = 0;
};
