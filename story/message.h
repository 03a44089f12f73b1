// The message window: a buffer of fixed Shift-JIS lines shown four a page.
#pragma once

#include <cstdint>

constexpr int MESSAGE_LINES = 70;
constexpr int MESSAGE_LINE_BYTES = 256;

struct MessageBufferRecord {
  char lines[MESSAGE_LINES][MESSAGE_LINE_BYTES];
  int32_t last_line;
  int32_t page_start;
  int32_t next_page;
  int32_t finished;
  int32_t message_event;
  int32_t sound_line;
  int32_t sound_id;
};
extern MessageBufferRecord MessageBuffer;

void DrawMessageWindow();
void AdvanceMessage();
