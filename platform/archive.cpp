// Archive reader/writer: little-endian numbers, the length-prefixed text forms and the time value.
#include "platform/archive.h"

#include <cstring>
#include <string>

#include "platform/text.h"

namespace {

// Reserved as a first DWORD: an old-form time with these same bits, -2147483638, would be taken
// for the marker.
constexpr DWORD kTimeMarker = 0x8000000A;
constexpr std::uint64_t kMaxLength64 = 0x7FFFFFFF;

}  // namespace

// The vector may already hold data, so its size is kept and Position counts only what this archive
// appends. A null vector gives a loading archive with no input.
CArchive::CArchive(std::vector<std::uint8_t>* out) : m_out(out), m_start(out ? out->size() : 0) {}

// Null data counts as zero bytes, so a read of one byte or more throws in Need instead of touching
// the pointer.
CArchive::CArchive(const std::uint8_t* data, size_t size) : m_in(data), m_size(data ? size : 0) {}

size_t CArchive::Position() const { return IsStoring() ? m_out->size() - m_start : m_pos; }

// Every read passes through here before m_pos moves, which keeps m_pos at or below m_size and
// Remaining from wrapping. Comparing n with what is left, rather than adding it to m_pos, means a
// huge n cannot overflow.
void CArchive::Need(std::uint64_t n) const {
    if (IsStoring()) throw CArchiveException("reading from an archive that is storing");
    if (n > Remaining()) throw CArchiveException("unexpected end of archive");
}

// The other writers all end here, so this one check stops each of them on a loading archive.
void CArchive::WriteBytes(const void* p, size_t n) {
    if (!IsStoring()) throw CArchiveException("writing to an archive that is loading");
    const auto* b = static_cast<const std::uint8_t*>(p);
    m_out->insert(m_out->end(), b, b + n);
}

void CArchive::WriteWORD(WORD v) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    WriteBytes(b, 2);
}

void CArchive::WriteDWORD(DWORD v) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    WriteBytes(b, 4);
}

void CArchive::WriteQWORD(std::uint64_t v) {
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    WriteBytes(b, 8);
}

void CArchive::WriteString(const CString& s) {
    const std::uint64_t len = s.size();
    // The top value of each prefix size announces the next larger one. Length 254 is the byte FE,
    // 255 is FF FF 00, and 65534 is FF FF FF FE FF 00 00.
    if (len < 0xFF) {
        const std::uint8_t b = static_cast<std::uint8_t>(len);
        WriteBytes(&b, 1);
    } else {
        const std::uint8_t b = 0xFF;
        WriteBytes(&b, 1);
        // 0xFFFE goes to the 32-bit form because ReadLength takes that WORD for the UTF-16 marker.
        if (len < 0xFFFE) {
            WriteWORD(static_cast<WORD>(len));
        } else {
            WriteWORD(0xFFFF);
            if (len < 0xFFFFFFFF) {
                WriteDWORD(static_cast<DWORD>(len));
            } else {
                WriteDWORD(0xFFFFFFFF);
                WriteQWORD(len);
            }
        }
    }
    WriteBytes(s.data(), s.size());
}

void CArchive::WriteTime(std::int64_t t) {
    WriteDWORD(kTimeMarker);
    WriteQWORD(static_cast<std::uint64_t>(t));
}

void CArchive::ReadBytes(void* p, size_t n) {
    Need(n);
    // An empty input may have a null m_in, which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(p, m_in + m_pos, n);
    m_pos += n;
}

WORD CArchive::ReadWORD() {
    std::uint8_t b[2];
    ReadBytes(b, 2);
    return static_cast<WORD>(b[0] | (b[1] << 8));
}

DWORD CArchive::ReadDWORD() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    DWORD v = 0;
    // Starts at the last byte, the most significant: 0A 00 00 80 becomes 0x8000000A.
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

std::uint64_t CArchive::ReadQWORD() {
    std::uint8_t b[8];
    ReadBytes(b, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

// The marker WORD 0xFFFE after the first 0xFF switches to 16-bit units and starts the prefix again;
// inside that second prefix 0xFFFE is an ordinary length.
std::uint64_t CArchive::ReadLength(bool* utf16) {
    *utf16 = false;
    std::uint8_t b = 0;
    ReadBytes(&b, 1);
    if (b < 0xFF) return b;
    WORD w = ReadWORD();
    if (w == 0xFFFE) {
        *utf16 = true;
        ReadBytes(&b, 1);
        if (b < 0xFF) return b;
        w = ReadWORD();
    }
    if (w < 0xFFFF) return w;
    const DWORD d = ReadDWORD();
    if (d < 0xFFFFFFFF) return d;
    const std::uint64_t q = ReadQWORD();
    // Only the 64-bit form is capped here; ReadString checks every length against the remaining
    // input.
    if (q > kMaxLength64) throw CArchiveException("text length out of range");
    return q;
}

// A failure after the prefix leaves m_pos behind the prefix; nothing is rewound.
CString CArchive::ReadString() {
    bool utf16 = false;
    const std::uint64_t len = ReadLength(&utf16);
    if (!utf16) {
        Need(len);
        CString s(reinterpret_cast<const char*>(m_in + m_pos), static_cast<size_t>(len));
        m_pos += static_cast<size_t>(len);
        return s;
    }
    // Halving the remainder avoids overflow in len * 2. With 5 bytes left, 2 units pass and 3
    // throw.
    if (len > Remaining() / 2) throw CArchiveException("unexpected end of archive");
    std::u16string units(static_cast<size_t>(len), u'\0');
    for (auto& u : units) {
        u = static_cast<char16_t>(m_in[m_pos] | (m_in[m_pos + 1] << 8));
        m_pos += 2;
    }
    return text::Utf16ToAnsi(units);
}

std::int64_t CArchive::ReadTime() {
    const DWORD first = ReadDWORD();
    // The signed cast keeps times before 1970: 0xFFFFFFFF becomes -1.
    if (first != kTimeMarker) return static_cast<std::int32_t>(first);
    return static_cast<std::int64_t>(ReadQWORD());
}
