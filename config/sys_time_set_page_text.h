// Text table of the system time page.
#pragma once

#include <cstddef>

#include "config/control_table.h"

extern const DialogTextRow g_sysTimeSetPageText[];
extern const size_t g_sysTimeSetPageTextSize;
