// Texts of the "UPS Events" chooser in the three languages, and its table of events with their buttons.
#pragma once

#include <cstddef>

#include "res/res_tables.h"

struct SelEventRow {
    UINT yesId;
    UINT noId;
    ResText text;
};

extern const SelEventRow g_selEventRows[];
extern const size_t g_selEventRowsSize;
// Caption (control 0), the column heads, group boxes and buttons of dialog 156.
extern const DialogTextRow g_selEventText[];
extern const size_t g_selEventTextSize;

// Ids of the chooser's static texts, which have no control id of their own.
constexpr UINT kSelEventHeadEvents = kLabelOf | 1;
constexpr UINT kSelEventHeadYes = kLabelOf | 2;
constexpr UINT kSelEventHeadNo = kLabelOf | 3;
