// Archive reader/writer with the framework's byte encodings: little-endian numbers, length-prefixed
// text and the time value. Reading fails with CArchiveException on a short or malformed input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/win_types.h"

class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchive {
public:
    // Storing: appends to *out.
    explicit CArchive(std::vector<std::uint8_t>* out);
    // Loading: reads from data[0..size); the bytes must outlive the archive.
    CArchive(const std::uint8_t* data, size_t size);

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }

    void WriteDWORD(DWORD v);
    void WriteWORD(WORD v);
    void WriteBytes(const void* p, size_t n);
    void WriteQWORD(std::uint64_t v);
    // Length prefix of 1, 3, 7 or 15 bytes, then the bytes, no terminator.
    void WriteString(const CString& s);
    // The marker DWORD 0x8000000A, then signed 64-bit seconds since 1970.
    void WriteTime(std::int64_t t);

    DWORD ReadDWORD();
    WORD ReadWORD();
    void ReadBytes(void* p, size_t n);
    std::uint64_t ReadQWORD();
    // Also accepts the UTF-16 form (0xFF 0xFFFE, a new prefix counting 16-bit units), converted to the
    // ANSI code page. A length beyond the remaining input fails before anything is allocated.
    CString ReadString();
    // The 12-byte form, or the old form: a first DWORD other than the marker is a signed 32-bit time.
    std::int64_t ReadTime();

    // Bytes consumed so far (loading) or written (storing).
    size_t Position() const;
    size_t Remaining() const { return m_size - m_pos; }

    CArchive& operator<<(DWORD v) {
        WriteDWORD(v);
        return *this;
    }
    CArchive& operator<<(WORD v) {
        WriteWORD(v);
        return *this;
    }
    CArchive& operator<<(const CString& s) {
        WriteString(s);
        return *this;
    }
    CArchive& operator>>(DWORD& v) {
        v = ReadDWORD();
        return *this;
    }
    CArchive& operator>>(WORD& v) {
        v = ReadWORD();
        return *this;
    }
    CArchive& operator>>(CString& s) {
        s = ReadString();
        return *this;
    }

    // BOOL and int fields are stored as DWORDs.
    void WriteInt(std::int32_t v) { WriteDWORD(static_cast<DWORD>(v)); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadDWORD()); }

private:
    void Need(std::uint64_t n) const;
    std::uint64_t ReadLength(bool* utf16);

    std::vector<std::uint8_t>* m_out = nullptr;
    size_t m_start = 0;
    const std::uint8_t* m_in = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
};
