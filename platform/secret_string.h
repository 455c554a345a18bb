// CSecretString: text that holds a password, PIN or login, and overwrites its bytes whenever it lets them go:
// when it is destroyed, assigned, moved from or grown into a larger buffer.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

class CSecretString {
public:
    CSecretString() = default;
    CSecretString(const char* s) : CSecretString(std::string_view(s ? s : "")) {}
    CSecretString(std::string_view s) : m_s(s) {}
    CSecretString(const CString& s) : m_s(s) {}
    CSecretString(const CSecretString& other) : m_s(other.m_s) {}
    CSecretString(CSecretString&& other) noexcept;
    ~CSecretString() { Wipe(); }

    CSecretString& operator=(const CSecretString& other);
    CSecretString& operator=(CSecretString&& other) noexcept;
    CSecretString& operator=(std::string_view s) { return *this = CSecretString(s); }
    CSecretString& operator=(const CString& s) { return *this = CSecretString(s); }
    CSecretString& operator=(const char* s) { return *this = CSecretString(s); }
    CSecretString& operator+=(std::string_view s);

    // The text, for the code that reads it as a CString (the fillers, the page's login answer).
    operator const CString&() const { return m_s; }
    const CString& Str() const { return m_s; }
    const char* c_str() const { return m_s.c_str(); }
    const char* data() const { return m_s.data(); }
    size_t size() const { return m_s.size(); }
    bool empty() const { return m_s.empty(); }

    // Overwrites every byte of the buffer, and empties the text.
    void Wipe() noexcept;

    friend bool operator==(const CSecretString& a, const CSecretString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CSecretString& a, const CString& b) { return a.m_s == b; }
    friend bool operator==(const CSecretString& a, const char* b) { return a.m_s == b; }
    friend bool operator==(const CString& a, const CSecretString& b) { return a == b.m_s; }
    friend bool operator==(const char* a, const CSecretString& b) { return a == b.m_s; }
    template <class T>
    friend bool operator!=(const CSecretString& a, const T& b) {
        return !(a == b);
    }

private:
    CString m_s;
};
