// The device record's own operations.
#include "core/device_record.h"

void _CSmartUPSINF::SerializeStoredParts(CArchive& ar) {
    m_EmailSender.Serialize(ar);
    m_SmsSender.Serialize(ar);
    m_Query.Serialize(ar);
    m_BasicInfo.Serialize(ar);
}

BOOL _CSmartUPSINF::HasNoUpsReadings() const {
    if (m_nFamily != 0) return FALSE;
    const CUPSStatus& s = m_Status;
    if (m_BasicInfo.m_bThreePhase) {
        return s.GetInt(TP_OID8_2_2) == 0 && s.GetInt(TP_OID8_2_3) == 0 && s.GetInt(TP_OID8_2_4) == 0 &&
               s.GetInt(TP_OID8_1_1) == 0 && s.GetInt(TP_OID8_1_3) == 0;
    }
    if (!m_BasicInfo.m_bModelFlag) return FALSE;
    // A NaN compares unequal to 0.0, so it counts as a reading.
    return s.Oid3_2_4() == 0.0f && s.BatteryVoltage() == 0.0f && s.InputVoltage() == 0.0f &&
           s.Temperature() == 0.0f;
}
