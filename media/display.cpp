// The player's display choice and the scaling of the finished frame onto a
// window surface of any size (whole-number scales, black bars).
#include <algorithm>
#include <cstring>
#include <vector>

#include "media/core.h"
#include "media/entry.h"

namespace media {

namespace {
// The player's choice; both setters store it through Clamped, so its scale always lies in
// kMinScale..kMaxScale.
Display g_display;
void (*g_listener)(const Display&) = nullptr;

// Only the scale is limited; the fullscreen flag passes through unchanged. For example, a scale of
// 1 becomes 2 and a scale of 20 becomes 16.
Display Clamped(Display d) {
  d.scale = std::clamp(d.scale, kMinScale, kMaxScale);
  return d;
}
}  // namespace

void SetDisplay(const Display& d) {
  MEDIA_LOCK;
  g_display = Clamped(d);
}

Display CurrentDisplay() {
  MEDIA_LOCK;
  return g_display;
}

void SetDisplayListener(void (*listener)(const Display&)) {
  MEDIA_LOCK;
  g_listener = listener;
}

// Unlike SetDisplay, this also tells the listener, passing the clamped value, and the call happens
// while the lock is still held.
void DisplayChangedByPlayer(const Display& d) {
  MEDIA_LOCK;
  g_display = Clamped(d);
  if (g_listener) g_listener(g_display);
}

// Whole multiples of 320x240 that fit both ways. On a 1920x1080 area, min(1920/320, 1080/240) =
// min(6, 4) = 4; an area smaller than 640x480 still gives 2.
int LargestWindowScale(int usable_w, int usable_h) {
  int s = std::min(usable_w / kPictureW, usable_h / kPictureH);
  return std::clamp(s, kMinScale, kMaxScale);
}

// Steps up one scale at a time and wraps back to kMinScale after the largest, or when the scale is
// below the minimum. With largest 4: 2→3, 3→4, 4→2.
int NextWindowScale(int scale, int largest) {
  return scale >= largest || scale < kMinScale ? kMinScale : scale + 1;
}

// Negative sizes count as 0. On 1920x1080: s = 4, giving 1280x960 at (320, 60). On 300x300: s = 0;
// since 300*240 <= 300*320 the width binds, giving 300x225 at (0, 37).
PictureRect FitPicture(int surface_w, int surface_h) {
  surface_w = std::max(surface_w, 0);
  surface_h = std::max(surface_h, 0);
  int s = std::min(surface_w / kPictureW, surface_h / kPictureH);
  int w, h;
  if (s >= 1) {
    w = kPictureW * s;
    h = kPictureH * s;
  } else if (surface_w * kPictureH <= surface_h * kPictureW) {
    w = surface_w;
    h = surface_w * kPictureH / kPictureW;
  } else {
    h = surface_h;
    w = surface_h * kPictureW / kPictureH;
  }
  return {(surface_w - w) / 2, (surface_h - h) / 2, w, h};
}

// Paints the black bars above and below, then each picture row with its left and right bars.
void ShowFrame(const uint32_t* frame, uint32_t* surface, int w, int h, size_t pitch) {
  const uint32_t kBlack = 0xFF000000u;
  PictureRect r = FitPicture(w, h);
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(surface) + pitch * (size_t)y); };
  for (int y = 0; y < r.y; ++y) FillPixels(row(y), (size_t)w, kBlack);
  for (int y = r.y + r.h; y < h; ++y) FillPixels(row(y), (size_t)w, kBlack);
  // An empty picture rectangle leaves only black rows.
  if (r.w <= 0 || r.h <= 0) {
    for (int y = r.y; y < r.y + r.h; ++y) FillPixels(row(y), (size_t)w, kBlack);
    return;
  }
  // Source column of each picture column; a destination row that samples
  // the same source row as the one above is a copy of it.
  std::vector<int> column((size_t)r.w);
  // The frame is 640 wide while the rectangle is a multiple of 320, so at r.w 1280 each column x
  // reads x*640/1280 = x/2, and every source pixel appears twice.
  for (int x = 0; x < r.w; ++x) column[(size_t)x] = (int)((int64_t)x * kScreenW / r.w);
  int last_src = -1;
  for (int y = 0; y < r.h; ++y) {
    uint32_t* d = row(r.y + y);
    FillPixels(d, (size_t)r.x, kBlack);
    FillPixels(d + r.x + r.w, (size_t)(w - r.x - r.w), kBlack);
    // Rows are nondecreasing in sy, so an equal sy can only repeat the row just written. At r.h
    // 960, rows 2k and 2k+1 both read source row k.
    int sy = (int)((int64_t)y * kScreenH / r.h);
    if (sy == last_src) {
      memcpy(d + r.x, row(r.y + y - 1) + r.x, (size_t)r.w * 4);
      continue;
    }
    last_src = sy;
    const uint32_t* s = frame + (size_t)sy * kScreenW;
    // At width 640 the column map is the identity, so the whole source row is copied at once.
    if (r.w == kScreenW) {
      memcpy(d + r.x, s, (size_t)kScreenW * 4);
    } else {
      for (int x = 0; x < r.w; ++x) d[r.x + x] = s[column[(size_t)x]];
    }
  }
}

}  // namespace media
