// Rating values of a UPS.
#include "core/ups_rating_info.h"

// One pointer table serves both directions, so values load in the order they were stored.
void CUPSRatingInfo::Serialize(CArchive& ar) {
    int* values[] = {&m_nOid5_2_1, &m_nOid2_2_6, &m_nConfigInputFreq};
    for (int* v : values) {
        if (ar.IsStoring())
            ar.WriteInt(*v);
        else
            *v = ar.ReadInt();
    }
}
