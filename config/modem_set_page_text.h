// Text table of the modem page.
#pragma once

#include <cstddef>

#include "config/control_table.h"

extern const DialogTextRow g_modemSetPageText[];
extern const size_t g_modemSetPageTextSize;
