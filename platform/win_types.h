// Basic integer, handle and string types with the widths the tree file and the agents use.
#pragma once

#include <cstdint>
#include <string>

using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = int;
using UINT = unsigned int;
using LONG = std::int32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Program strings are bytes in the ANSI code page (see text.h), exactly as the tree file stores them.
using CString = std::string;

struct POINT {
    int x;
    int y;
};

constexpr UINT WM_USER = 0x0400;
