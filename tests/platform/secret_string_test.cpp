// The self-wiping secret text: no buffer it lets go of, freed to the heap or left inside the object, still
// holds a piece of the secret. Its own program, since it replaces the global operator new and delete.
#include "platform/secret_string.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

namespace {

// Every block freed while a case runs is searched for the watched secret before it goes back.
constexpr size_t kHeader = alignof(std::max_align_t);
std::string_view g_watched;
bool g_freedWithSecret = false;

// Any four bytes in a row of the secret: a wipe that missed the first bytes only still shows.
bool Holds(const unsigned char* p, size_t n, std::string_view secret) {
    const size_t piece = std::min<size_t>(4, secret.size());
    for (size_t at = 0; piece && at + piece <= secret.size(); ++at) {
        for (size_t i = 0; i + piece <= n; ++i)
            if (std::memcmp(p + i, secret.data() + at, piece) == 0) return true;
    }
    return false;
}

void* Allocate(std::size_t n) {
    void* block = std::malloc(n + kHeader);
    if (!block) throw std::bad_alloc();
    std::memcpy(block, &n, sizeof n);
    return static_cast<unsigned char*>(block) + kHeader;
}

void Release(void* p) noexcept {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    size_t n;
    std::memcpy(&n, block, sizeof n);
    if (!g_watched.empty() && Holds(static_cast<unsigned char*>(p), n, g_watched)) g_freedWithSecret = true;
    std::free(block);
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr char kShort[] = "pin-73";                          // inside the object
constexpr char kLong[] = "correct-horse-battery-staple-73";  // on the heap

struct Case {
    const char* name;
    const char* secret;
    std::function<void(CSecretString& s)> act;
    const char* after;  // the text the act leaves; the secret itself when it keeps it
};

TEST(SecretString, NoBufferItLetsGoOfHoldsTheSecret) {
    const Case cases[] = {
        {"destroyed, inside the object", kShort, [](CSecretString&) {}, kShort},
        {"destroyed, on the heap", kLong, [](CSecretString&) {}, kLong},
        {"a shorter text assigned, inside the object", kShort, [](CSecretString& s) { s = "x"; }, "x"},
        {"a longer text assigned, leaving its heap buffer", kLong,
         [](CSecretString& s) { s = CString(200, 'x'); }, nullptr},
        {"an empty text assigned", kLong, [](CSecretString& s) { s = ""; }, ""},
        {"assigned another secret", kShort, [](CSecretString& s) { s = CSecretString("xyzw"); }, "xyzw"},
        {"moved into another, inside the object", kShort,
         [](CSecretString& s) {
             CSecretString taken(std::move(s));
             EXPECT_EQ(taken, kShort);
         },
         ""},
        {"moved into another, on the heap", kLong,
         [](CSecretString& s) {
             CSecretString taken;
             taken = std::move(s);
             EXPECT_EQ(taken, kLong);
         },
         ""},
        {"copied, and the copy destroyed", kLong,
         [](CSecretString& s) {
             CSecretString copy(s);
             EXPECT_EQ(copy, s);
         },
         kLong},
        {"grown past its buffer", kLong, [](CSecretString& s) { s += CString(200, 'x'); }, nullptr},
        {"grown out of the object onto the heap", kShort, [](CSecretString& s) { s += CString(40, 'x'); },
         nullptr},
        {"wiped", kLong, [](CSecretString& s) { s.Wipe(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alignas(CSecretString) unsigned char room[sizeof(CSecretString)];
        auto* s = new (room) CSecretString(c.secret);
        g_freedWithSecret = false;
        g_watched = c.secret;
        c.act(*s);
        const bool keeps = c.after == c.secret || (c.after == nullptr);
        if (c.after) {
            EXPECT_EQ(*s, c.after);
        }
        if (!keeps) {
            EXPECT_FALSE(Holds(room, sizeof room, c.secret)) << "left inside the object";
        }
        EXPECT_FALSE(g_freedWithSecret) << "freed while the text lived";
        s->~CSecretString();
        g_watched = {};
        EXPECT_FALSE(g_freedWithSecret) << "freed when the text was destroyed";
        EXPECT_FALSE(Holds(room, sizeof room, c.secret)) << "left inside the destroyed object";
    }
}

TEST(SecretString, ReadsAsTheTextItHolds) {
    CSecretString s("user");
    s += ":";
    s += CString("pw");
    const CString& text = s;
    EXPECT_EQ(text, "user:pw");
    EXPECT_EQ(s.size(), 7u);
    EXPECT_STREQ(s.c_str(), "user:pw");
    EXPECT_TRUE(s == CString("user:pw"));
    EXPECT_TRUE(s != "user:p");
    EXPECT_TRUE(CSecretString().empty());
}

}  // namespace
