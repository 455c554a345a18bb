// Text helpers: double-byte stepping in CP936, conversions, inet_addr parsing and locale-free atof.
#include "platform/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// "乗" in CP936 is 0x81 0x5C: its trail byte is '\'.
const CString kJou = "\x81\x5C";

// The code page outlives a single test, so TearDown puts the default back. Without that, the test
// of the default would depend on which test ran before it.
class CodePage : public ::testing::Test {
protected:
    void TearDown() override { text::SetAnsiCodePage("windows-1252"); }
};

TEST_F(CodePage, DefaultIsWindows1252WithoutLeadBytes) {
    EXPECT_EQ(text::AnsiCodePage(), "windows-1252");
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) EXPECT_FALSE(text::IsLeadByte(static_cast<unsigned char>(c))) << c;
}

TEST_F(CodePage, DoubleBytePagesHaveLeadBytes81ToFE) {
    // The lower-case entry shows that the case of the name does not matter there.
    for (const char* cp : {"CP936", "CP950", "GBK", "BIG5", "cp936"}) {
        text::SetAnsiCodePage(cp);
        EXPECT_FALSE(text::IsLeadByte(0x80)) << cp;
        EXPECT_TRUE(text::IsLeadByte(0x81)) << cp;
        EXPECT_TRUE(text::IsLeadByte(0xFE)) << cp;
        EXPECT_FALSE(text::IsLeadByte(0xFF)) << cp;
        EXPECT_FALSE(text::IsLeadByte('\\')) << cp;
    }
}

TEST_F(CodePage, TrailBackslashIsNotACharacterInCp936) {
    text::SetAnsiCodePage("CP936");
    const CString path = "C:\\" + kJou + "\\" + kJou;  // C:\乗\乗
    EXPECT_EQ(text::ReverseFindChar(path, '\\'), 5u);
    EXPECT_EQ(text::ReverseFindChar(kJou + kJou, '\\'), CString::npos);
    EXPECT_EQ(text::ReplaceChar(path, '\\', '/'), "C:/" + kJou + "/" + kJou);
    // A limit of 2 would fall between 81 and 5C, so the whole character is left out. A limit of 3
    // takes it in, and one beyond the end gives the full string.
    EXPECT_EQ(text::LeftBytes("a" + kJou + "b", 2), "a");
    EXPECT_EQ(text::LeftBytes("a" + kJou + "b", 3), "a" + kJou);
    EXPECT_EQ(text::LeftBytes("a" + kJou + "b", 99), "a" + kJou + "b");
    // A lead byte at the very end stands alone.
    EXPECT_EQ(text::ReverseFindChar("\\\x81", '\\'), 0u);
    EXPECT_EQ(text::LeftBytes("ab\x81", 3), "ab\x81");

    // The one step every walk takes: a double-byte character is two bytes, a lead byte at the end one.
    const CString mixed = "a" + kJou + "\x81";
    // The bytes are 61 81 5C 81, so characters start at offsets 0, 1 and 3.
    EXPECT_EQ(text::CharBytes(mixed, 0), 1u);
    EXPECT_EQ(text::CharBytes(mixed, 1), 2u);
    EXPECT_EQ(text::CharBytes(mixed, 3), 1u);

    text::SetAnsiCodePage("windows-1252");
    // The same bytes read differently once no byte is a lead byte: 81 stands alone, the 5C at
    // offset 7 counts as a backslash, and a cut after 2 bytes keeps the 81.
    EXPECT_EQ(text::CharBytes(mixed, 1), 1u);
    EXPECT_EQ(text::ReverseFindChar(path, '\\'), 7u);
    EXPECT_EQ(text::LeftBytes("a" + kJou + "b", 2), "a\x81");
}

TEST_F(CodePage, ConversionsRoundTripAndMarkUnconvertible) {
    EXPECT_EQ(text::AnsiToUtf8("caf\xE9 \x80"), "café €");
    EXPECT_EQ(text::Utf8ToAnsi("café €"), "caf\xE9 \x80");
    // The character takes three bytes in UTF-8 but gives a single question mark, one for each
    // character and not for each byte.
    EXPECT_EQ(text::Utf8ToAnsi("a乗b"), "a?b");
    EXPECT_EQ(text::Utf16ToAnsi(u"x\u00E9\u4E57"), "x\xE9?");

    text::SetAnsiCodePage("CP936");
    EXPECT_EQ(text::AnsiToUtf8(kJou + "\\"), "乗\\");
    EXPECT_EQ(text::Utf8ToAnsi("乗\\"), kJou + "\\");
    EXPECT_EQ(text::Utf16ToAnsi(u"\u4E57"), kJou);
    EXPECT_EQ(text::AnsiToUtf8("a\x81"), "a?");  // truncated double-byte character

    text::SetAnsiCodePage("CP950");
    // The trail byte is 5C here too, so the conversion must take both bytes together and not leave
    // a backslash behind.
    EXPECT_EQ(text::AnsiToUtf8("\xA4\x5C"), "么");
}

TEST(InetAddr, ParsesLikeInetAddr) {
    struct Row {
        const char* text;
        const char* dotted;  // nullptr: INADDR_NONE
    };
    // With fewer than four parts the last one fills the remaining bytes, so 10.1 is 10.0.0.1. A 0x
    // prefix means hexadecimal (0x7f is 127) and a leading zero octal (010 is 8). A part of 256
    // does not fit its byte and fails.
    const Row rows[] = {
        {"10.1", "10.0.0.1"},      {"0x7f.1", "127.0.0.1"},
        {"010.0.0.1", "8.0.0.1"},  {"192.168.1.20", "192.168.1.20"},
        {"1.2.3.256", nullptr},    {"", nullptr},
        {"host.example", nullptr},
    };
    for (const Row& r : rows) {
        const DWORD ip = text::InetAddr(r.text);
        if (r.dotted == nullptr)
            EXPECT_EQ(ip, 0xFFFFFFFFu) << r.text;
        else
            EXPECT_EQ(text::InetNtoa(ip), r.dotted) << r.text;
    }
    // The broadcast address cannot be told from a failure.
    EXPECT_EQ(text::InetAddr("255.255.255.255"), 0xFFFFFFFFu);
    EXPECT_EQ(text::InetAddr(nullptr), 0xFFFFFFFFu);
    const DWORD ip = text::InetAddr("1.2.3.4");
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&ip)[0], 1);  // network byte order
}

// Builds a German locale into a temporary directory when the system has none.
class GermanNumeric : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
            // The process id keeps test runs at the same time out of each other's directory.
            m_dir =
                std::filesystem::temp_directory_path() / ("pembrosk-locale-" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_dir);
            const std::string cmd =
                "localedef -i de_DE -f UTF-8 " + (m_dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
            if (std::system(cmd.c_str()) == 0) {
                ::setenv("LOCPATH", m_dir.c_str(), 1);
                std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
            }
        }
        const struct lconv* lc = std::localeconv();
        // Decides by the decimal point actually in force, which covers an installed locale, a
        // freshly built one and a failed build alike.
        if (lc == nullptr || std::string(lc->decimal_point) != ",")
            GTEST_SKIP() << "no German locale available (localedef failed)";
    }
    void TearDown() override {
        // The locale belongs to the whole process, so it must go back to "C" for later tests. This
        // also runs when SetUp has skipped the test.
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
        // The path is empty when the system had the locale and nothing was built.
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};

TEST_F(GermanNumeric, AtofCIgnoresTheProcessLocale) {
    ASSERT_DOUBLE_EQ(std::atof("1,5"), 1.5);  // the locale is really in force
    EXPECT_DOUBLE_EQ(text::AtofC("1.5"), 1.5);
    // The comma ends the number, so only the 1 is read. In the next case leading spaces are passed
    // over and the V after the digits is ignored.
    EXPECT_DOUBLE_EQ(text::AtofC("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(text::AtofC("  -230.25V"), -230.25);
    EXPECT_DOUBLE_EQ(text::AtofC("abc"), 0.0);
    EXPECT_DOUBLE_EQ(text::AtofC(""), 0.0);
    EXPECT_DOUBLE_EQ(text::AtofC(nullptr), 0.0);
}

}  // namespace
