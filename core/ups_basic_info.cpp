// Identity record of a device and its tree-file encoding.
#include "core/ups_basic_info.h"

// Stores and loads the identity record under m_csInfo; both directions walk the same text table
// and settings array, so their order is the file format.
void CUPSBasicInfo::Serialize(CArchive& ar) {
    CSingleLock lock(m_csInfo);
    CString* texts[] = {&m_strManufacturer, &m_strOid1_2_1,   &m_strSysName,
                        &m_strSysLocation,  &m_strSysContact, &m_strModel};
    if (ar.IsStoring()) {
        for (CString* t : texts) ar.WriteString(*t);
        ar.WriteInt(m_bModelFlag);
        ar.WriteInt(m_bThreePhase);
        for (DWORD d : m_dwSettings) ar.WriteDWORD(d);
    } else {
        for (CString* t : texts) *t = ar.ReadString();
        // Loading takes the stored flag as it is; UpdateModelFlag is not run on the model text
        // just read.
        m_bModelFlag = ar.ReadInt();
        m_bThreePhase = ar.ReadInt();
        for (DWORD& d : m_dwSettings) d = ar.ReadDWORD();
    }
}

void CUPSBasicInfo::UpdateModelFlag() {
    m_bModelFlag = (!m_strModel.empty() && m_strModel[0] == 'I') ? TRUE : FALSE;
}
