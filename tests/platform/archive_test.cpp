// Archive encodings as exact bytes, and reads of short or hostile input failing cleanly.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/text.h"

#if defined(__GNUC__) && !defined(__clang__)
// The replacement below pairs malloc with free; GCC cannot see that through inlined new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// The largest single allocation of the process, to show that a hostile length is never allocated.
static std::atomic<size_t> g_largestAllocation{0};

// Replaces the allocator of the whole test program, so allocations made inside the archive code
// are seen too. A failed exchange reloads the stored maximum into seen, so the loop ends once that
// maximum is at least n. Zero sizes ask malloc for one byte, because malloc(0) may return null and
// would then look like a failure.
void* operator new(size_t n) {
    size_t seen = g_largestAllocation.load();
    while (n > seen && !g_largestAllocation.compare_exchange_weak(seen, n)) {
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must end in free, because the memory came from malloc above and the compiler may call
// either one.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects what fn writes. The position check inside makes every caller also prove that the
// archive counts exactly the bytes it put out.
Bytes Stored(const std::function<void(CArchive&)>& fn) {
    Bytes out;
    CArchive ar(&out);
    fn(ar);
    EXPECT_EQ(ar.Position(), out.size());
    return out;
}

TEST(Archive, NumbersAreLittleEndian) {
    const Bytes b = Stored([](CArchive& ar) {
        ar << DWORD{0x12345678} << WORD{0xBEEF};
        // -2 is stored in two's complement as 0xFFFFFFFE, low byte first: FE FF FF FF.
        ar.WriteInt(-2);
    });
    EXPECT_EQ(b, (Bytes{0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xFE, 0xFF, 0xFF, 0xFF}));

    CArchive in(b.data(), b.size());
    DWORD d = 0;
    WORD w = 0;
    in >> d >> w;
    EXPECT_EQ(d, 0x12345678u);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, TextPrefixAtEachBoundary) {
    struct Row {
        size_t length;
        Bytes prefix;
    };
    // Up to 254 the length is one byte; up to 65533 it is FF and a WORD; beyond that it is FF, FF
    // FF and a DWORD. 65534 already needs the long form, because as a WORD it would give FF FE FF,
    // the marker of UTF-16 text. 70000 is 0x11170, hence 70 11 01 00.
    const Row rows[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Row& r : rows) {
        CString s(r.length, 'x');
        // A different last character exposes a text that is cut short or shifted by one, which
        // equal characters would hide.
        if (!s.empty()) s.back() = 'z';
        const Bytes b = Stored([&](CArchive& ar) { ar << s; });
        ASSERT_EQ(b.size(), r.prefix.size() + r.length) << r.length;
        EXPECT_EQ(Bytes(b.begin(), b.begin() + r.prefix.size()), r.prefix) << r.length;
        EXPECT_EQ(CString(b.begin() + r.prefix.size(), b.end()), s) << r.length;

        CArchive in(b.data(), b.size());
        CString back;
        in >> back;
        EXPECT_EQ(back, s) << r.length;
        EXPECT_EQ(in.Remaining(), 0u) << r.length;
    }
}

TEST(Archive, Reads64BitLengthAndRejectsOneAbove31Bits) {
    // Seven FF bytes are the byte, WORD and DWORD escapes in a row; the eight bytes after them
    // hold the length, here 3.
    Bytes b = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'};
    CArchive ok(b.data(), b.size());
    EXPECT_EQ(ok.ReadString(), "abc");

    // The length here is 0x80000000, the first value that needs more than 31 bits.
    Bytes big = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0};
    CArchive bad(big.data(), big.size());
    EXPECT_THROW(bad.ReadString(), CArchiveException);
}

TEST(Archive, ReadsUtf16TextIntoTheAnsiCodePage) {
    // "é€" as two 16-bit units, then an ASCII text to show the position is right afterwards.
    const Bytes b = {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0xAC, 0x20, 0x01, 'z'};
    CArchive in(b.data(), b.size());
    EXPECT_EQ(in.ReadString(), "\xE9\x80");
    EXPECT_EQ(in.ReadString(), "z");

    // The long form inside the UTF-16 marker: 0xFF then a WORD count.
    Bytes lng = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
    for (int i = 0; i < 256; ++i) {
        lng.push_back('A');
        lng.push_back(0);
    }
    // The count is 0x0100, so 256 units or 512 bytes follow, and they become 256 one-byte
    // characters.
    CArchive in2(lng.data(), lng.size());
    EXPECT_EQ(in2.ReadString(), CString(256, 'A'));

    text::SetAnsiCodePage("CP936");
    // The count is in 16-bit units, not in result bytes: one unit becomes two bytes in this code
    // page, the second of which equals an ASCII backslash.
    const Bytes jou = {0xFF, 0xFE, 0xFF, 0x01, 0x57, 0x4E};  // U+4E57
    CArchive in3(jou.data(), jou.size());
    EXPECT_EQ(in3.ReadString(), "\x81\x5C");
    // The code page is not a property of the archive object, so it is set again here for the tests
    // that run later.
    text::SetAnsiCodePage("windows-1252");
}

TEST(Archive, TimeInBothForms) {
    const Bytes b = Stored([](CArchive& ar) {
        ar.WriteTime(-1);
        ar.WriteTime(0x123456789);
    });
    // Each time is the DWORD marker 0x8000000A followed by a signed 64-bit value, 12 bytes in all.
    EXPECT_EQ(b, (Bytes{0x0A, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0x0A, 0, 0, 0x80, 0x89, 0x67, 0x45, 0x23, 0x01, 0,    0,    0}));
    CArchive in(b.data(), b.size());
    EXPECT_EQ(in.ReadTime(), -1);
    EXPECT_EQ(in.ReadTime(), 0x123456789);

    // The old form is one signed 32-bit DWORD.
    const Bytes old = {0x00, 0xE1, 0xF5, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x0B, 0, 0, 0x80};
    CArchive in2(old.data(), old.size());
    EXPECT_EQ(in2.ReadTime(), 100000000);
    EXPECT_EQ(in2.ReadTime(), -1);
    // Only the exact marker selects the 64-bit form. This value is one above it and must still be
    // read as an old, negative time.
    EXPECT_EQ(in2.ReadTime(), static_cast<std::int32_t>(0x8000000B));
    EXPECT_EQ(in2.Remaining(), 0u);
}

TEST(Archive, ShortInputFailsCleanly) {
    struct Row {
        const char* what;
        Bytes bytes;
        std::function<void(CArchive&)> read;
    };
    // Each row stops inside a different part of a value. The UTF-16 row promises one unit, which
    // takes two bytes, but has one; the time row has four of the eight bytes its marker calls for.
    const Row rows[] = {
        {"DWORD", {1, 2, 3}, [](CArchive& ar) { ar.ReadDWORD(); }},
        {"WORD", {1}, [](CArchive& ar) { ar.ReadWORD(); }},
        {"empty text", {}, [](CArchive& ar) { ar.ReadString(); }},
        {"text body", {5, 'a', 'b'}, [](CArchive& ar) { ar.ReadString(); }},
        {"prefix WORD", {0xFF, 0x01}, [](CArchive& ar) { ar.ReadString(); }},
        {"UTF-16 odd byte", {0xFF, 0xFE, 0xFF, 0x01, 'a'}, [](CArchive& ar) { ar.ReadString(); }},
        {"time body", {0x0A, 0, 0, 0x80, 1, 2, 3, 4}, [](CArchive& ar) { ar.ReadTime(); }},
        {"write while loading", {}, [](CArchive& ar) { ar.WriteDWORD(1); }},
    };
    for (const Row& r : rows) {
        CArchive in(r.bytes.data(), r.bytes.size());
        EXPECT_THROW(r.read(in), CArchiveException) << r.what;
    }
}

TEST(Archive, HugeLengthPrefixFailsBeforeAllocating) {
    // Claims 0xFFFFFFF0 bytes (or 16-bit units) in a 20-byte input; an allocation of that size
    // would throw std::bad_alloc or take gigabytes instead of CArchiveException.
    Bytes b = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    // The prefix takes 7 bytes, so 13 bytes of body are there against the 0xFFFFFFF0 claimed.
    b.resize(20, 'x');
    // Reset after the input is built, so that neither this buffer nor the 70000-byte text of
    // another test counts. The limit of 4096 leaves room for small allocations such as those of
    // the exception.
    g_largestAllocation = 0;
    CArchive in(b.data(), b.size());
    EXPECT_THROW(in.ReadString(), CArchiveException);
    EXPECT_LT(g_largestAllocation.load(), 4096u);

    // Doubling 0xFFFFFFF0 units to bytes gives 0x1FFFFFFE0, which no longer fits in 32 bits, so
    // this length also exercises the step from units to bytes.
    Bytes u = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    u.resize(20, 'x');
    g_largestAllocation = 0;
    CArchive in2(u.data(), u.size());
    EXPECT_THROW(in2.ReadString(), CArchiveException);
    EXPECT_LT(g_largestAllocation.load(), 4096u);

    // One unit more than the input holds.
    const Bytes odd = {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'};
    // Two units need four bytes and three are left.
    CArchive in3(odd.data(), odd.size());
    EXPECT_THROW(in3.ReadString(), CArchiveException);
}

}  // namespace
