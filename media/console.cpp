// The screen console: error lines shown over the window at every present.
#include <cstdarg>
#include <cstdio>

#include "media/core.h"

namespace media {

namespace {
constexpr int kLineHeight = 16;
// A cap on the bytes of one screen line, checked alongside the screen width.
constexpr size_t kMaxLineBytes = 254;
constexpr int kHalfWidth = 8;  // the console face is monospaced: 8 px a byte

// The lines on screen now, losing the oldest once MaxLines is reached.
std::vector<std::string> g_lines;
// Every line written since ResetConsole; a line wrapped on screen is split into separate entries
// here too.
std::vector<std::string> g_history;
bool g_in_use = false;
bool g_history_open = false;  // the last history entry is the line being written

// As many lines as the screen height holds, never more than 80.
size_t MaxLines() {
  size_t by_height = kScreenH / kLineHeight;
  return by_height < 80 ? by_height : 80;
}

void NewLine() {
  if (g_lines.size() >= MaxLines()) g_lines.erase(g_lines.begin());
  g_lines.emplace_back();
}

// Ends the line being written in the history (an empty one if nothing was on it).
void CloseHistoryLine() {
  if (!g_history_open) g_history.emplace_back();
  g_history_open = false;
}

// Appends one character of `len` bytes: 1, or 2 for a two-byte character, which is never split
// across lines. A character that would pass the byte cap or the screen width (kScreenW / 8 bytes
// at 8 px a byte) starts a new screen line and a new history entry.
void AddChar(const char* s, size_t len) {
  if (g_lines.empty()) NewLine();
  std::string& cur = g_lines.back();
  if (cur.size() + len > kMaxLineBytes || (int)(cur.size() + len) * kHalfWidth > kScreenW) {
    NewLine();
    g_history_open = false;
  }
  g_lines.back().append(s, len);
  if (!g_history_open) g_history.emplace_back();
  g_history_open = true;
  g_history.back().append(s, len);
}

// First bytes of a two-byte Shift JIS character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
}  // namespace

void ResetConsole() {
  g_lines.clear();
  g_history.clear();
  g_in_use = false;
  g_history_open = false;
}

bool ConsoleInUse() { return g_in_use; }
const std::vector<std::string>& ConsoleHistory() { return g_history; }
const std::vector<std::string>& ConsoleLines() { return g_lines; }

// Draws over the back buffer with plain blending and full brightness, skipping empty lines.
// Afterwards it restores the target, blend and tint the caller had.
void DrawConsole() {
  MEDIA_LOCK;
  if (!g_in_use) return;
  DrawState saved = SaveDrawState();
  SetDrawTarget(kBackBufferHandle);
  SetBlendMode(0, 0);
  SetDrawBrightness(255, 255, 255);
  for (size_t i = 0; i < g_lines.size(); ++i)
    if (!g_lines[i].empty())
      DrawConsoleText(0, (int)i * kLineHeight, g_lines[i].c_str(), 0xFFFFFFFFu, 0xFF000000u);
  RestoreDrawState(saved);
}

}  // namespace media

using namespace media;

int PrintScreenConsole(const char* format, ...) {
  MEDIA_LOCK;
  if (!format) return 0;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  // Output longer than the buffer is cut to 1023 bytes.
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g_in_use = true;
  for (size_t i = 0; buf[i];) {
    unsigned char c = (unsigned char)buf[i];
    if (c == '\t') {
      for (int k = 0; k < 4; ++k) AddChar(" ", 1);
      ++i;
    } else if (c == '\n') {
      // A newline on an empty console first makes a line to end, so it shows as a blank line
      // instead of being lost. CloseHistoryLine adds an empty history entry when no line was open.
      if (g_lines.empty()) NewLine();
      NewLine();
      CloseHistoryLine();
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      ++i;
    } else if (IsLeadByte(c) && buf[i + 1]) {
      AddChar(buf + i, 2);
      i += 2;
    } else {
      AddChar(buf + i, 1);
      ++i;
    }
  }
  return 0;
}
