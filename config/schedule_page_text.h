// Text tables of the on/off schedule page's two tabs.
#pragma once

#include <cstddef>

#include "config/control_table.h"

extern const DialogTextRow g_scheduleChild1Text[];
extern const size_t g_scheduleChild1TextSize;
extern const DialogTextRow g_scheduleChild2Text[];
extern const size_t g_scheduleChild2TextSize;
