/*
 * Converts a decimal field to int32_t, clamping out-of-range values to the limits.
 */
#include "shell/table_field.h"

#include <cstdlib>

int32_t TableFieldValue(const char* text) {
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}
