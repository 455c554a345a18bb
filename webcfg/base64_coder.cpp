// Base64 encoding and decoding in 3-byte / 4-character quanta.
#include "webcfg/base64_coder.h"

#include <array>
#include <cstring>

namespace {

// Turns bytes into Base64 text and back, using two buffers that the coder owns, one for plain
// bytes and one for encoded text. Encode copies its input to the plain buffer and writes text to
// the other; Decode stores the text without white space in the encoded buffer and writes bytes to
// the plain one. Both calls clear and reuse the two buffers, so a result lasts only until the next
// call. Old contents are overwritten before memory is released.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers lie above 63, so they cannot be mistaken for a 6-bit value.
constexpr BYTE kNotBase64 = 254;
constexpr BYTE kPad = 255;
constexpr DWORD kBlock = 4096;

// Entries for bytes with bit 7 set map like the 7-bit character, as text from 8-bit channels can carry it.
constexpr std::array<BYTE, 256> MakeDecodeTable() {
    std::array<BYTE, 256> t{};
    for (auto& e : t) e = kNotBase64;
    for (int p = 0; p < 64; ++p) {
        const auto c = static_cast<BYTE>(kAlphabet[p]);
        t[c] = static_cast<BYTE>(p);
        t[c | 0x80] = static_cast<BYTE>(p);
    }
    t['='] = kPad;
    t['=' | 0x80] = kPad;
    return t;
}

constexpr std::array<BYTE, 256> kDecode = MakeDecodeTable();

// Always more than asked for: 0 gives 4096 and 4096 gives 8192. The spare bytes keep a terminating
// zero behind the text.
DWORD BlockSizeAbove(DWORD size) { return (size / kBlock + 1) * kBlock; }

// Overwrites before freeing, since the coder carries web credentials.
template <typename T>
void Wipe(std::unique_ptr<T[]>& buf, DWORD size) {
    if (buf) {
        // Volatile keeps the compiler from dropping writes to memory that is about to be freed.
        volatile T* p = buf.get();
        for (DWORD i = 0; i < size; ++i) p[i] = 0;
    }
}

}  // namespace

CBase64Coder::~CBase64Coder() {
    Wipe(m_pPlain, m_nPlainSize);
    Wipe(m_pEncoded, m_nEncodedSize);
}

BOOL CBase64Coder::IsIgnoredChar(BYTE c) { return (c >= 7 && c <= 13) || c == ' '; }

void CBase64Coder::PrepareEncodedBuffer(DWORD size) {
    if (m_nEncodedSize < size) {
        Wipe(m_pEncoded, m_nEncodedSize);
        m_nEncodedSize = BlockSizeAbove(size);
        m_pEncoded.reset(new char[m_nEncodedSize]);
    }
    if (m_pEncoded) std::memset(m_pEncoded.get(), 0, m_nEncodedSize);
    m_nEncodedLength = 0;
}

// Grows when needed and never shrinks. With size 0 it only clears, which is how Decode discards
// partial output.
void CBase64Coder::PreparePlainBuffer(DWORD size) {
    if (m_nPlainSize < size) {
        Wipe(m_pPlain, m_nPlainSize);
        m_nPlainSize = BlockSizeAbove(size);
        m_pPlain.reset(new BYTE[m_nPlainSize]);
    }
    if (m_pPlain) std::memset(m_pPlain.get(), 0, m_nPlainSize);
    m_nPlainLength = 0;
}

void CBase64Coder::LoadEncodedText(const BYTE* text, DWORD length) {
    PrepareEncodedBuffer(length);
    for (DWORD i = 0; i < length; ++i) {
        if (!IsIgnoredChar(text[i])) m_pEncoded[m_nEncodedLength++] = static_cast<char>(text[i]);
    }
}

void CBase64Coder::LoadPlainData(const BYTE* data, DWORD length) {
    PreparePlainBuffer(length);
    // With no data the source, and on first use the buffer too, may be null, which memcpy does not
    // allow even for zero bytes.
    if (length > 0) std::memcpy(m_pPlain.get(), data, length);
    m_nPlainLength = length;
}

void CBase64Coder::EncodeString(const char* text) {
    // A null text leaves the earlier result in place.
    if (text) Encode(reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text)));
}

// The data must not lie in the coder's own buffers, as these are cleared on the way.
void CBase64Coder::Encode(const BYTE* data, DWORD length) {
    LoadPlainData(data, length);
    // Twice the input always holds the 4 characters per 3 bytes and the terminating zero, since the
    // buffer is a block above the request.
    PrepareEncodedBuffer(2 * length);
    char* out = m_pEncoded.get();
    for (DWORD i = 0; i < length; i += 3) {
        const DWORD count = length - i < 3 ? length - i : 3;
        const BYTE x = data[i];
        const BYTE y = count > 1 ? data[i + 1] : 0;
        const BYTE z = count > 2 ? data[i + 2] : 0;
        char* q = out + m_nEncodedLength;
        // For the two bytes 77 and 97 the indexes are 19, 22 and 4, which gives "TWE" and one pad.
        q[0] = kAlphabet[x >> 2];
        q[1] = kAlphabet[((x << 4) | (y >> 4)) & 63];
        q[2] = count > 1 ? kAlphabet[((y << 2) | (z >> 6)) & 63] : '=';
        q[3] = count > 2 ? kAlphabet[z & 63] : '=';
        m_nEncodedLength += 4;
    }
}

BOOL CBase64Coder::DecodeString(const char* text) {
    if (!text) return FALSE;
    return Decode(reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text)));
}

BOOL CBase64Coder::Decode(const BYTE* text, DWORD length) {
    LoadEncodedText(text, length);
    PreparePlainBuffer(length);
    const auto* in = reinterpret_cast<const BYTE*>(m_pEncoded.get());
    const DWORD n = m_nEncodedLength;
    BYTE* out = m_pPlain.get();
    for (DWORD i = 0; i < n; i += 4) {
        const DWORD chars = n - i < 4 ? n - i : 4;
        BYTE v[4] = {0, 0, 0, 0};
        DWORD data = 0;  // characters before any pad
        bool padded = false;
        for (DWORD k = 0; k < chars; ++k) {
            const BYTE e = kDecode[in[i + k]];
            const bool lastGroup = i + 4 >= n;
            // A pad may stand only third or fourth in the last group, with nothing but pads after
            // it: "TQ==" passes, "T===" and "TQ=x" fail.
            if (e == kNotBase64 || (e == kPad && (k < 2 || !lastGroup)) || (e != kPad && padded)) {
                PreparePlainBuffer(0);
                return FALSE;
            }
            if (e == kPad) {
                padded = true;
            } else {
                v[k] = e;
                ++data;
            }
        }
        // A single character carries 6 bits, too few for a byte. A last group of two or three
        // characters is accepted without pads.
        if (data < 2) {
            PreparePlainBuffer(0);
            return FALSE;
        }
        const BYTE bytes[3] = {static_cast<BYTE>((v[0] << 2) | ((v[1] >> 4) & 3)),
                               static_cast<BYTE>((v[1] << 4) | ((v[2] >> 2) & 15)),
                               static_cast<BYTE>((v[2] << 6) | (v[3] & 63))};
        // Yields one byte fewer than there are characters: "TWE=" has three and gives 77 and 97.
        for (DWORD k = 0; k + 1 < data; ++k) out[m_nPlainLength++] = bytes[k];
    }
    // Empty text, or text of white space alone, also succeeds, with length 0.
    return TRUE;
}
