// The number conversion shared by the three table files (events.csv,
// enemy.csv, level.csv).
#pragma once

#include <cstdint>

// The usual decimal conversion: leading blanks, an optional sign, digits up to
// the first other character; no digits gives 0. Values beyond 32 bits stop at
// the ends of the i32 range.
int32_t TableFieldValue(const char* text);
