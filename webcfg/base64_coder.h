// CBase64Coder: Base64 (RFC 4648 alphabet, "=" padding, no line breaks) encoding of bytes and decoding of
// text, with buffers that grow in steps of 4096 bytes and are wiped when they are replaced or freed.
#pragma once

#include <memory>

#include "platform/win_types.h"

class CBase64Coder {
public:
    CBase64Coder() = default;
    virtual ~CBase64Coder();
    CBase64Coder(const CBase64Coder&) = delete;
    CBase64Coder& operator=(const CBase64Coder&) = delete;

    // A null text does nothing; otherwise encodes the text's bytes without the terminating zero.
    virtual void EncodeString(const char* text);
    virtual void Encode(const BYTE* data, DWORD length);
    // A null text does nothing and returns FALSE.
    virtual BOOL DecodeString(const char* text);
    // Blanks and the control codes 7 to 13 are skipped. FALSE, with no plain data kept, when the text
    // holds another character outside the alphabet, a "=" anywhere but in the last two places of the last
    // group, or a last group of a single character.
    virtual BOOL Decode(const BYTE* text, DWORD length);

    virtual BYTE* PlainMessage() { return m_pPlain.get(); }
    virtual char* EncodedMessage() { return m_pEncoded.get(); }
    virtual DWORD PlainLength() { return m_nPlainLength; }
    virtual DWORD EncodedLength() { return m_nEncodedLength; }

    DWORD PlainBufferSize() const { return m_nPlainSize; }
    DWORD EncodedBufferSize() const { return m_nEncodedSize; }

    static BOOL IsIgnoredChar(BYTE c);

protected:
    // A buffer smaller than size is replaced by the smallest multiple of 4096 bytes above size; then the
    // whole buffer is zeroed (so the content stays zero-terminated) and its length set to 0.
    virtual void PrepareEncodedBuffer(DWORD size);
    virtual void PreparePlainBuffer(DWORD size);
    virtual void LoadEncodedText(const BYTE* text, DWORD length);
    virtual void LoadPlainData(const BYTE* data, DWORD length);

private:
    std::unique_ptr<BYTE[]> m_pPlain;
    std::unique_ptr<char[]> m_pEncoded;
    DWORD m_nPlainSize = 0;
    DWORD m_nEncodedSize = 0;
    DWORD m_nPlainLength = 0;
    DWORD m_nEncodedLength = 0;
};
