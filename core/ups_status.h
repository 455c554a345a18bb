// A device's live state: identify state, connected and alarm flags, status words and the readings block,
// which holds either the single-phase or the three-phase readings in the same 23 places.
#pragma once

#include <array>
#include <cstdint>

#include "platform/archive.h"
#include "platform/sync.h"
#include "platform/win_types.h"

// How far identification of an agent has come; chooses the next poll's request.
enum UpsIdentifyState : int {
    UIS_UNIDENTIFIED = 0,
    UIS_ENT935 = 1,
    UIS_TYPE_ASKED = 2,
    UIS_THREE_PHASE = 3,
    UIS_ENT13409 = 4,
};

// Places (0-based) of the readings in the single-phase layout: floats, except where the name says int/BOOL.
enum SinglePhasePlace : int {
    SP_INPUT_VOLTAGE = 0,      // m_fInputVoltage
    SP_OUTPUT_VOLTAGE = 1,     // m_fOutputVoltage
    SP_OID3_2_4 = 3,           // m_fOid3_2_4
    SP_BATTERY_VOLTAGE = 4,    // m_fBatteryVoltage
    SP_TEMPERATURE = 5,        // m_fTemperature
    SP_BATTERY_STATUS = 6,     // m_nBatteryStatus (int)
    SP_OUTPUT_STATUS = 7,      // m_nOutputStatus (int)
    SP_OUTPUT_LOAD = 8,        // m_fOutputLoad
    SP_BATTERY_CAPACITY = 9,   // m_fBatteryCapacity
    SP_SELF_TEST_FAILED = 10,  // m_bSelfTestFailed (BOOL), set by agent events, not by replies
    SP_OID2_1_2 = 11,          // m_nOid2_1_2 (int)
};

// Places (0-based) of the readings in the three-phase layout: all raw ints.
enum ThreePhasePlace : int {
    TP_OID8_2_2 = 0,
    TP_OID8_2_3 = 1,
    TP_OID8_2_4 = 2,
    TP_OUTPUT_VOLTAGE1 = 3,
    TP_OUTPUT_VOLTAGE2 = 4,
    TP_OUTPUT_VOLTAGE3 = 5,
    TP_OID8_4_2 = 6,
    TP_OID8_4_3 = 7,
    TP_OID8_4_4 = 8,
    TP_OID8_1_1 = 9,
    TP_BATTERY_CAPACITY = 10,  // shares its place with m_bSelfTestFailed
    TP_OUTPUT_LOAD1 = 11,
    TP_OUTPUT_LOAD2 = 12,
    TP_OUTPUT_LOAD3 = 13,
    TP_TEMPERATURE = 14,
    TP_OID8_2_1 = 15,
    TP_OID8_3_1 = 16,
    TP_OID8_4_1 = 17,
    TP_BATTERY_STATUS = 18,
    TP_UPS_MODE = 19,
    TP_OID8_1_3 = 20,
    TP_OID8_1_4 = 21,
    TP_OUTPUT_STATUS = 22,
};

class CUPSStatus {
public:
    static constexpr int kReadingPlaces = 23;

    CUPSStatus() = default;
    virtual ~CUPSStatus() = default;
    CUPSStatus(const CUPSStatus&) = delete;
    CUPSStatus& operator=(const CUPSStatus&) = delete;

    // Stores or loads m_bConnected as one DWORD.
    virtual void Serialize(CArchive& ar);

    BOOL IsConnected() const { return m_bConnected; }
    BOOL IsOutputOk() const { return m_bOutputOk; }
    BOOL IsBatteryOk() const { return m_bBatteryOk; }
    BOOL IsStatusOk() const { return m_bStatusOk; }
    void SetOutputOk(BOOL b) { m_bOutputOk = b; }
    void SetBatteryOk(BOOL b) { m_bBatteryOk = b; }
    void SetStatusOk(BOOL b) { m_bStatusOk = b; }
    // Losing the connection also forgets the identification, so the next poll identifies the agent again.
    void SetConnected(BOOL b);
    int GetState() const { return m_nState; }
    void SetState(int n) { m_nState = n; }

    // The readings block: each place is 4 bytes, read as float or int by the layout in use.
    float GetFloat(int place) const;
    void SetFloat(int place, float f);
    std::int32_t GetInt(int place) const;
    void SetInt(int place, std::int32_t n);
    // Every place back to 0.
    void ClearReadings() { m_readings.fill(0); }

    // Single-phase layout by name.
    float InputVoltage() const { return GetFloat(SP_INPUT_VOLTAGE); }
    float OutputVoltage() const { return GetFloat(SP_OUTPUT_VOLTAGE); }
    float Oid3_2_4() const { return GetFloat(SP_OID3_2_4); }
    float BatteryVoltage() const { return GetFloat(SP_BATTERY_VOLTAGE); }
    float Temperature() const { return GetFloat(SP_TEMPERATURE); }
    int BatteryStatus() const { return GetInt(SP_BATTERY_STATUS); }
    int OutputStatus() const { return GetInt(SP_OUTPUT_STATUS); }
    float OutputLoad() const { return GetFloat(SP_OUTPUT_LOAD); }
    float BatteryCapacity() const { return GetFloat(SP_BATTERY_CAPACITY); }
    BOOL SelfTestFailed() const { return GetInt(SP_SELF_TEST_FAILED); }
    int Oid2_1_2() const { return GetInt(SP_OID2_1_2); }
    void SetSelfTestFailed(BOOL b) { SetInt(SP_SELF_TEST_FAILED, b); }

    int m_nOid7_2_1 = 0;
    int m_nAgentUpTime = 0;
    int m_nOid5_2_11 = 0;
    int m_nOid5_2_10 = 0;
    int m_nOid7_2_3 = 0;
    // Shared icon resources chosen by the GUI; never owned here.
    const void* m_hIcon = nullptr;
    const void* m_hIconHighlight = nullptr;
    int m_nState = UIS_UNIDENTIFIED;
    BOOL m_bStatusOk = TRUE;
    BOOL m_bOutputOk = TRUE;
    BOOL m_bBatteryOk = TRUE;
    BOOL m_bConnected = FALSE;
    CCriticalSection m_csStatus;

private:
    // Raw 4-byte places; floats go in and out by memcpy so no object is read through a foreign type.
    std::array<std::uint32_t, kReadingPlaces> m_readings{};
};
