// The message window: four rows a page over the frozen field, page marks,
// a sound at a chosen line, and what happens when the last page closes.
#include "story/message.h"

#include <cstring>

#include "media/media.h"
#include "shell/buttons.h"
#include "shell/ending.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"
#include "story/story_script.h"

MessageBufferRecord MessageBuffer;

namespace {

constexpr int kRowsPerPage = 4;
constexpr int kFirstRowY = 75;
constexpr int kRowSpacing = 15;

// The line's sound, once: sound 16 also takes away the door of slot 2.
void PlayLineSound() {
  MessageBufferRecord& m = MessageBuffer;
  if (m.sound_id >= 0 && m.sound_id < 100) sound_request[m.sound_id] = 1;
  if (m.sound_id == 16) EventTable[2].active = 0;
  m.sound_line = 9999;
}

}  // namespace

void DrawMessageWindow() {
  MessageBufferRecord& m = MessageBuffer;
  DrawImage(32, 72, message_frame_image, 1);
  int i = m.page_start;
  for (int row = 0; row < kRowsPerPage; ++row) {
    // A page can only start past the buffer when the last line is a page
    // mark in the buffer's last slot: there is nothing left to show.
    if (i < 0 || i >= MESSAGE_LINES) {
      m.next_page = i;
      m.finished = 1;
      return;
    }
    if (i == m.sound_line) PlayLineSound();
    char* line = m.lines[i];
    line[MESSAGE_LINE_BYTES - 1] = '\0';
    if (std::strcmp(line, "stop") == 0) {
      m.next_page = i + 1;
      return;
    }
    DrawTextWithFont(36, kFirstRowY + kRowSpacing * row, line, color_white, font_main, 0, 0);
    ++i;
    if (i > m.last_line) {
      m.next_page = i;
      m.finished = 1;
      return;
    }
  }
  m.next_page = i;
}

void AdvanceMessage() {
  MessageBufferRecord& m = MessageBuffer;
  if (!ButtonPressed(button_ok)) return;
  if (m.finished == 0) {
    sound_request[1] = 1;
    m.page_start = m.next_page;
    return;
  }
  int action = 0;
  if (m.message_event >= 0 && m.message_event < EVENT_SLOTS)
    action = EventTable[m.message_event].action;
  func_state = SCENE_FIELD_PLAY;
  if (action >= 1 && action <= 13) StartBossFight(action);
  EndingCheck();
}
