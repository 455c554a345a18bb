// Tree-file encoding of a node's schedule record.
#include "core/test_schedule.h"

void CTestSchedule::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteTime(m_time);
        ar.WriteDWORD(m_dwFlag);
        ar.WriteDWORD(m_dwValue);
    } else {
        m_time = ar.ReadTime();
        m_dwFlag = ar.ReadDWORD();
        m_dwValue = ar.ReadDWORD();
    }
}
