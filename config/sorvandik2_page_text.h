// Text table of the environment sensor page.
#pragma once

#include <cstddef>

#include "config/control_table.h"

extern const DialogTextRow g_sorvandik2PageText[];
extern const size_t g_sorvandik2PageTextSize;
