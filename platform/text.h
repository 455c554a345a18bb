// Multibyte text helpers: the program keeps text as ANSI code-page bytes; these convert at the edges and
// step over double-byte characters where byte-wise code would split them.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace text {

// The ANSI code page used for program strings ("windows-1252", "CP950", "CP936", any iconv name).
void SetAnsiCodePage(const std::string& name);
std::string AnsiCodePage();

// Conversions at the GUI and browser boundary. Bytes that do not convert become '?'.
std::string AnsiToUtf8(const CString& s);
CString Utf8ToAnsi(const std::string& s);
CString Utf16ToAnsi(const std::u16string& s);

// True when c starts a two-byte character in the current code page (CP936/CP950 lead bytes 0x81-0xFE).
bool IsLeadByte(unsigned char c);
// Byte length of the character that starts at s[i]: 2 for a lead byte with a byte behind it, else 1. Every
// walk over program text steps with it, so a trail byte ('A'..'Z', '\' among them) is never taken
// for a character of its own.
size_t CharBytes(const CString& s, size_t i);

// Byte index of the last c that is a character of its own (not the trail byte of a double-byte
// character); npos when none.
size_t ReverseFindChar(const CString& s, char c);

// The first at most n bytes of s, never ending inside a double-byte character.
CString LeftBytes(const CString& s, size_t n);

// Replaces every character `from` by `to`, stepping over double-byte characters.
CString ReplaceChar(const CString& s, char from, char to);

// Address text with inet_addr semantics ("10.1", hex and octal parts); INADDR_NONE (0xFFFFFFFF) on
// failure, which "255.255.255.255" also gives. Result in network byte order, as inet_addr returns it.
DWORD InetAddr(const char* s);
// Dotted text of an address in network byte order.
CString InetNtoa(DWORD ip);

// atof in the C locale, whatever locale the process runs in: leading blanks skipped, longest valid
// prefix, 0 when there is none.
double AtofC(const char* s);

}  // namespace text
