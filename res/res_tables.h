// Row types of the resource tables (strings, menus, accelerators, cursors) and the tables themselves.
// Texts are UTF-8 in three languages; English is also the fallback for a missing translation.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

enum class ResLanguage { English = 0, TraditionalChinese = 1, SimplifiedChinese = 2 };

// One text in the three languages; a null or empty translation falls back to English.
struct ResText {
    const char* en;
    const char* zhTW;
    const char* zhCN;
};

struct StringRow {
    UINT id;
    ResText text;
};

// A menu resource written out in order: depth 0 rows are the top-level pop-ups, depth 1 rows their
// items. An item row with id 0 and no text is a separator.
struct MenuRow {
    UINT menu;
    int depth;
    UINT id;
    ResText text;
};

// Accelerators are virtual keys without modifiers.
struct AccelRow {
    UINT table;
    UINT vkey;
    UINT command;
};

// Cursor pictures with their hot spot in the 32 x 32 picture.
struct CursorRow {
    UINT id;
    int hotX;
    int hotY;
};

// Text of a dialog or of one of its controls. Control 0 is the caption; a control id with
// kLabelOf set is the static label in front of that control; kGroupBox + n is the dialog's n-th group
// box (0-based); a drop-down list's entries are one text with '\n' between them.
constexpr UINT kLabelOf = 0x10000;
constexpr UINT kGroupBox = 0x20000;
struct DialogTextRow {
    UINT dialog;
    UINT control;
    ResText text;
};

extern const StringRow g_stringTable[];
extern const size_t g_stringTableSize;
extern const MenuRow g_menuTable[];
extern const size_t g_menuTableSize;
extern const AccelRow g_accelTable[];
extern const size_t g_accelTableSize;
extern const CursorRow g_cursorTable[];
extern const size_t g_cursorTableSize;
extern const DialogTextRow g_dialogTextTable[];
extern const size_t g_dialogTextTableSize;
// Every icon and cursor id that has a picture in res/icons.
extern const UINT g_pictureIds[];
extern const size_t g_pictureIdsSize;
