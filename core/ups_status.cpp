// The live state of a device and the two views of its readings block.
#include "core/ups_status.h"

#include <cstring>

// Keeps readings as raw 4-byte words whose bits pass through unconverted: 1.0f stored by SetFloat
// comes back from GetInt as 1065353216.
static_assert(sizeof(float) == sizeof(std::uint32_t), "a reading place holds a float in 4 bytes");

void CUPSStatus::Serialize(CArchive& ar) {
    CSingleLock lock(m_csStatus);
    // Loading sets the flag directly, without SetConnected, so m_nState stays unchanged.
    if (ar.IsStoring())
        ar.WriteInt(m_bConnected);
    else
        m_bConnected = ar.ReadInt();
}

void CUPSStatus::SetConnected(BOOL b) {
    m_bConnected = b;
    if (!b) m_nState = UIS_UNIDENTIFIED;
}

float CUPSStatus::GetFloat(int place) const {
    float f;
    // A negative place becomes a huge index, so at() throws std::out_of_range for it as for 23 and
    // above.
    std::memcpy(&f, &m_readings.at(static_cast<size_t>(place)), sizeof f);
    return f;
}

void CUPSStatus::SetFloat(int place, float f) {
    std::memcpy(&m_readings.at(static_cast<size_t>(place)), &f, sizeof f);
}

std::int32_t CUPSStatus::GetInt(int place) const {
    return static_cast<std::int32_t>(m_readings.at(static_cast<size_t>(place)));
}

void CUPSStatus::SetInt(int place, std::int32_t n) {
    m_readings.at(static_cast<size_t>(place)) = static_cast<std::uint32_t>(n);
}
