// Base64 coding: the RFC 4648 vectors both ways, the buffer sizes, skipped and refused characters.
#include "webcfg/base64_coder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Encodes and decodes with CBase64Coder and compares texts, lengths and buffer sizes with fixed
// expectations. Plain copies the decoded bytes by their length and turns a null message into "",
// so the tables can write "" both for empty and for refused input.
std::string Plain(CBase64Coder& c) {
    return c.PlainMessage() ? std::string(reinterpret_cast<const char*>(c.PlainMessage()), c.PlainLength())
                            : "";
}

}  // namespace

TEST(Base64Coder, Rfc4648VectorsBothWays) {
    // clang-format off
    const struct { const char* plain; const char* encoded; } kVectors[] = {
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    // clang-format on
    CBase64Coder coder;  // one coder for all: reused buffers must not leak an earlier, longer content
    // The second pass starts with "f" right after "foobar", so a one-byte result follows a
    // six-byte one in the same buffers; within a pass the lengths only grow.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& v : kVectors) {
            coder.EncodeString(v.plain);
            EXPECT_STREQ(coder.EncodedMessage(), v.encoded);
            EXPECT_EQ(coder.EncodedLength(), std::string(v.encoded).size());
            EXPECT_TRUE(coder.DecodeString(v.encoded));
            EXPECT_EQ(Plain(coder), v.plain) << v.encoded;
        }
    }
}

TEST(Base64Coder, AllByteValuesRoundTrip) {
    BYTE all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<BYTE>(255 - i);
    CBase64Coder coder;
    coder.Encode(all, sizeof all);
    const std::string text = coder.EncodedMessage();
    // 256 bytes are 85 groups of three and one byte over, so 86 groups of four characters make
    // 344.
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // A second coder decodes, so the bytes compared below cannot be left over from the encoding.
    CBase64Coder decoder;
    ASSERT_TRUE(decoder.DecodeString(text.c_str()));
    ASSERT_EQ(decoder.PlainLength(), 256u);
    // Compared as memory, because the data end with a zero byte.
    EXPECT_EQ(std::memcmp(decoder.PlainMessage(), all, 256), 0);
}

TEST(Base64Coder, BufferSizes) {
    // clang-format off
    const struct { DWORD length; DWORD encodedSize; } kCases[] = {
        {1, 4096}, {2047, 4096}, {2048, 8192}, {4096, 12288},
    };
    // clang-format on
    for (const auto& c : kCases) {
        CBase64Coder coder;
        const std::string data(c.length, 'x');
        coder.Encode(reinterpret_cast<const BYTE*>(data.data()), c.length);
        // The expected sizes fit whole blocks of 4096 for twice the length, plus one: 2047 gives
        // 4094 and one block, 2048 gives 4096 and already two.
        EXPECT_EQ(coder.EncodedBufferSize(), c.encodedSize) << c.length;
        EXPECT_EQ(coder.PlainBufferSize(), c.length < 4096 ? 4096u : 8192u);
        // The integer division rounds up to whole groups: 2047 bytes make 683 groups, 2732
        // characters.
        EXPECT_EQ(coder.EncodedLength(), (c.length + 2) / 3 * 4);
        EXPECT_EQ(coder.EncodedMessage()[coder.EncodedLength()], '\0');
    }
    CBase64Coder empty;
    empty.Encode(nullptr, 0);
    EXPECT_EQ(empty.EncodedMessage(), nullptr);
    EXPECT_EQ(empty.EncodedLength(), 0u);
    empty.EncodeString(nullptr);
    // A null text is refused, while the empty text in the next test decodes to nothing and
    // succeeds.
    EXPECT_FALSE(empty.DecodeString(nullptr));
}

TEST(Base64Coder, DecodeSkipsWhitespaceAndRefusesWhatIsNotBase64) {
    // clang-format off
    const struct { const char* text; bool ok; const char* plain; } kCases[] = {
        {"Zm9v\r\nYmFy",        true,  "foobar"},
        {" Zm 9v\tYg= =\n",     true,  "foob"},
        {"\a\b\v\fZg==",        true,  "f"},
        {"Zg",                  true,  "f"},     // a last group without its pad
        {"Zm8",                 true,  "fo"},
        {"",                    true,  ""},
        {"Zm9v!",               false, ""},
        {"Z===",                false, ""},
        {"Zg==Zg==",            false, ""},      // a pad before the last group
        {"Zg=a",                false, ""},
        {"Zm9vY",               false, ""},      // a last group of one character holds no byte
        {"Zm9v\x01",            false, ""},
    };
    // clang-format on
    for (const auto& c : kCases) {
        CBase64Coder coder;
        EXPECT_EQ(coder.DecodeString(c.text) != FALSE, c.ok) << c.text;
        // A refused text must leave no partial result: "Zm9v!" starts with a good group, yet the
        // message is empty and not "foo".
        EXPECT_EQ(Plain(coder), c.plain) << c.text;
    }
    // Characters with bit 7 set stand for their 7-bit character.
    const BYTE high[] = {'Z' | 0x80, 'g' | 0x80, '=' | 0x80, '='};
    CBase64Coder coder;
    // The array has no terminator, so its length is passed along.
    EXPECT_TRUE(coder.Decode(high, sizeof high));
    EXPECT_EQ(Plain(coder), "f");
}
