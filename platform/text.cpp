// Multibyte text helpers on iconv and libc: code-page conversions, double-byte stepping, address and
// number parsing that ignore the process locale.
#include "platform/text.h"

#include <arpa/inet.h>
#include <iconv.h>
#include <locale.h>
#include <netinet/in.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace text {
namespace {

std::mutex g_cpMutex;
std::string g_codePage = "windows-1252";
std::atomic<bool> g_doubleByte{false};

// Code pages whose lead bytes are 0x81-0xFE; the name is compared upper-case without '-' and '_'.
const char* const kDoubleBytePages[] = {"CP936",   "CP950",     "GBK",   "BIG5",       "GB2312",
                                        "GB18030", "BIG5HKSCS", "MS936", "WINDOWS936", "WINDOWS950",
                                        "EUCCN",   "CSGB2312",  "CNBIG5"};

std::string Normalised(const std::string& name) {
    std::string n;
    for (char c : name) {
        if (c == '-' || c == '_') continue;
        n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return n;
}

bool IsDoubleBytePage(const std::string& name) {
    const std::string n = Normalised(name);
    for (const char* p : kDoubleBytePages)
        if (n == p) return true;
    return false;
}

// How many input bytes to skip past an unconvertible character of the given source encoding.
enum class Source { Ansi, Utf8, Utf16 };

size_t SkipLength(Source src, const char* p, size_t left) {
    const auto b = static_cast<unsigned char>(*p);
    switch (src) {
        case Source::Ansi:
            return (g_doubleByte && b >= 0x81 && b <= 0xFE && left >= 2) ? 2 : 1;
        case Source::Utf8: {
            size_t n = 1;
            while (n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
            return n;
        }
        case Source::Utf16: {
            if (left < 2) return left;
            const unsigned unit = b | (static_cast<unsigned char>(p[1]) << 8);
            return (unit >= 0xD800 && unit < 0xDC00 && left >= 4) ? 4 : 2;
        }
    }
    return 1;
}

// Converts with iconv; every character that does not convert becomes one '?' (encoded as ASCII, which
// every target here keeps as one byte, or as a UTF-8 '?').
std::string Convert(const std::string& to, const std::string& from, Source src, const char* data,
                    size_t size) {
    std::string out;
    if (size == 0) return out;
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Unknown code page: keep ASCII, mark the rest.
        for (size_t i = 0; i < size; ++i) out += (static_cast<unsigned char>(data[i]) < 0x80) ? data[i] : '?';
        return out;
    }
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    std::string buf(size * 4 + 16, '\0');
    while (inLeft > 0) {
        char* outp = &buf[0];
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
        out.append(buf.data(), buf.size() - outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated at the end): one '?' for the character, then go on after it.
        out += '?';
        const size_t skip = SkipLength(src, in, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

void SetAnsiCodePage(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_cpMutex);
    g_codePage = name;
    g_doubleByte = IsDoubleBytePage(name);
}

std::string AnsiCodePage() {
    std::lock_guard<std::mutex> lock(g_cpMutex);
    return g_codePage;
}

std::string AnsiToUtf8(const CString& s) {
    return Convert("UTF-8", AnsiCodePage(), Source::Ansi, s.data(), s.size());
}

CString Utf8ToAnsi(const std::string& s) {
    return Convert(AnsiCodePage(), "UTF-8", Source::Utf8, s.data(), s.size());
}

CString Utf16ToAnsi(const std::u16string& s) {
    std::string bytes;
    bytes.reserve(s.size() * 2);
    for (char16_t u : s) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return Convert(AnsiCodePage(), "UTF-16LE", Source::Utf16, bytes.data(), bytes.size());
}

bool IsLeadByte(unsigned char c) { return g_doubleByte && c >= 0x81 && c <= 0xFE; }

size_t CharBytes(const CString& s, size_t i) {
    return (i + 1 < s.size() && IsLeadByte(static_cast<unsigned char>(s[i]))) ? 2 : 1;
}

size_t ReverseFindChar(const CString& s, char c) {
    size_t found = CString::npos;
    for (size_t i = 0; i < s.size(); i += CharBytes(s, i))
        if (s[i] == c) found = i;
    return found;
}

CString LeftBytes(const CString& s, size_t n) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = CharBytes(s, i);
        if (i + len > n) break;
        i += len;
    }
    return s.substr(0, i);
}

CString ReplaceChar(const CString& s, char from, char to) {
    CString r = s;
    for (size_t i = 0; i < r.size(); i += CharBytes(r, i))
        if (r[i] == from) r[i] = to;
    return r;
}

DWORD InetAddr(const char* s) {
    if (s == nullptr) return INADDR_NONE;
    return inet_addr(s);
}

CString InetNtoa(DWORD ip) {
    in_addr a{};
    a.s_addr = ip;
    char buf[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &a, buf, sizeof buf) ? CString(buf) : CString();
}

double AtofC(const char* s) {
    if (s == nullptr) return 0.0;
    return strtod_l(s, nullptr, CLocale());
}

}  // namespace text
