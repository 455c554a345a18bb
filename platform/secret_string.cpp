// The self-wiping secret text: every buffer it gives up is overwritten first.
#include "platform/secret_string.h"

#include <utility>

CSecretString::CSecretString(CSecretString&& other) noexcept : m_s(std::move(other.m_s)) {
    // A short text is copied out of the other's own buffer, not taken: what stays there is wiped.
    other.Wipe();
}

CSecretString& CSecretString::operator=(const CSecretString& other) {
    if (this != &other) {
        // Assigning into a buffer too small for the copy frees it: it holds nothing by then.
        Wipe();
        m_s = other.m_s;
    }
    return *this;
}

CSecretString& CSecretString::operator=(CSecretString&& other) noexcept {
    if (this != &other) {
        Wipe();
        m_s = std::move(other.m_s);
        other.Wipe();
    }
    return *this;
}

CSecretString& CSecretString::operator+=(std::string_view s) {
    if (m_s.size() + s.size() <= m_s.capacity()) {
        m_s.append(s);
        return *this;
    }
    // Growing in place would free the old buffer as it is: the text moves to a new one first.
    CString grown;
    grown.reserve(m_s.size() + s.size());
    grown.append(m_s);
    grown.append(s);
    Wipe();
    m_s = std::move(grown);
    return *this;
}

void CSecretString::Wipe() noexcept {
    // The whole buffer, not only the text: a shorter text assigned earlier leaves older bytes past its end.
    // The buffer keeps its capacity, so resizing to it allocates nothing.
    m_s.resize(m_s.capacity());
    volatile char* p = m_s.data();
    for (size_t i = 0; i < m_s.size(); ++i) p[i] = 0;
    m_s.clear();
}
