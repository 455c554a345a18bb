// The record of one device (_CSmartUPSINF): web login, agent family, the enterprise-13409 readings and the
// parts for state, identity, e-mail, SMS, SNMP access and ratings. Every tree node owns one.
#pragma once

#include "core/email_sender.h"
#include "core/sms_sender.h"
#include "core/snmp_query.h"
#include "core/test_schedule.h"
#include "core/ups_basic_info.h"
#include "core/ups_rating_info.h"
#include "core/ups_status.h"
#include "platform/archive.h"
#include "platform/win_types.h"

struct _CSmartUPSINF {
    _CSmartUPSINF() = default;
    _CSmartUPSINF(const _CSmartUPSINF&) = delete;
    _CSmartUPSINF& operator=(const _CSmartUPSINF&) = delete;

    // An enterprise-935 agent that answers but has no UPS data behind it.
    BOOL HasNoUpsReadings() const;
    BOOL IsStatusOk() const { return m_Status.m_bStatusOk || m_nFamily != 0; }
    void SetUpsLost(BOOL b) { m_bUpsLost = b; }
    BOOL IsUpsLost() const { return m_bUpsLost; }
    // The parts that tree and document files store for a device, in their file order: e-mail, SMS,
    // SNMP access, identity.
    void SerializeStoredParts(CArchive& ar);

    int m_nPollCount = 0;
    int m_nFamily = 0;  // 0 enterprise 935, 1 enterprise 13409
    int m_nWebPort = 80;
    CString m_strWebUser;
    CString m_strWebPassword;
    CString m_strProgress = "Ready";
    CUPSStatus m_Status;
    CUPSBasicInfo m_BasicInfo;
    CEmailSender m_EmailSender;
    CSmsSender m_SmsSender;
    CSnmpQuery m_Query;
    CUPSRatingInfo m_Rating;
    int m_nInputType = 0;
    float m_fEnvTemperature = 0;  // hundredths of a degree
    int m_nEnvHumidity = 0;
    float m_fOid13409_1_2_3 = 0;
    float m_fOid13409_1_2_2 = 0;
    int m_nOid13409_1_2_5 = 0;
    int m_nOid13409_1_2_4 = 0;
    float m_fOid13409_1_1_8 = 0;
    float m_fOid13409_1_1_9 = 0;
    float m_fOid13409_1_1_10 = 0;
    BOOL m_bUpsLost = FALSE;
};
