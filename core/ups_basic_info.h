// A device's identity texts from the agent, its place in the tree and the five stored settings words.
#pragma once

#include "platform/archive.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CTreeNode;

class CUPSBasicInfo {
public:
    CUPSBasicInfo() = default;
    virtual ~CUPSBasicInfo() = default;
    CUPSBasicInfo(const CUPSBasicInfo&) = delete;
    CUPSBasicInfo& operator=(const CUPSBasicInfo&) = delete;

    // The identity record of the tree file: six texts, model flag, three-phase flag, five settings words.
    virtual void Serialize(CArchive& ar);

    // Only models whose text starts with an upper-case 'I' answer the full status request.
    void UpdateModelFlag();

    BOOL m_bThreePhase = FALSE;
    CString m_strManufacturer;
    CString m_strOid1_2_1;
    CString m_strSysName;
    CString m_strSysLocation;
    CString m_strSysContact;
    CString m_strModel;
    BOOL m_bModelFlag = TRUE;
    DWORD m_dwNodeId = 0;
    // The group holding this record's node; NULL for the root and for nodes no group lists. Not owned.
    CTreeNode* m_pParentNode = nullptr;
    DWORD m_dwSettings[5] = {1, 1, 0, 0, 5};
    CCriticalSection m_csInfo;
};
