// Active event hit boxes gathered for one pass of the enemy or shot stepping,
// sorted into a coarse grid of 32-pixel squares so that a shot tests only the
// events near it.
#include "combat/event_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "story/events.h"

namespace {

constexpr int GRID = 76;          // squares across and down: the 301-cell map
constexpr double SQUARE = 32.0;
constexpr int MAX_SQUARES = 64;   // a box covering more is tested for every query
constexpr int POOL = EVENT_SLOTS * MAX_SQUARES;

struct Box {
  double l, r, t, b;
};

struct Grid {
  bool valid;
  int count;
  Box box[EVENT_SLOTS];
  int wide_count;
  int wide[EVENT_SLOTS];              // boxes tested by every query
  int start[GRID * GRID + 1];         // entries of square q: pool[start[q] .. start[q + 1])
  unsigned char pool[POOL];
};
Grid grid;

// The square holding a coordinate; outside the map it is the nearest edge
// square (queries clamp the same way, so nothing is missed).
int SquareOf(double v) {
  if (!(v > 0)) return 0;
  if (v >= GRID * SQUARE) return GRID - 1;
  return static_cast<int>(v / SQUARE);
}

struct Span {
  int x0, x1, y0, y1;
};

Span SpanOf(const Box& b) {
  return {SquareOf(std::min(b.l, b.r)), SquareOf(std::max(b.l, b.r)),
          SquareOf(std::min(b.t, b.b)), SquareOf(std::max(b.t, b.b))};
}

bool Overlap(const Box& e, double l, double r, double t, double b) {
  return l < e.r && r > e.l && t < e.b && b > e.t;
}

}  // namespace

void BeginEventBoxPass() {
  Grid& g = grid;
  g.count = 0;
  g.wide_count = 0;
  static int per_square[GRID * GRID];
  std::memset(per_square, 0, sizeof per_square);
  int gridded[EVENT_SLOTS];
  int gridded_count = 0;
  for (int i = 0; i < EVENT_SLOTS; ++i) {
    const EventRecord& e = EventTable[i];
    if (!e.active) continue;
    Box box;
    box.l = e.x + e.hit_x;
    box.t = e.y + e.hit_y;
    box.r = box.l + e.hit_w;
    box.b = box.t + e.hit_h;
    // A box with an edge at infinity or NaN (a damaged save) overlaps nothing.
    if (!std::isfinite(box.l) || !std::isfinite(box.r) || !std::isfinite(box.t) ||
        !std::isfinite(box.b)) {
      continue;
    }
    int k = g.count++;
    g.box[k] = box;
    Span s = SpanOf(box);
    if ((s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > MAX_SQUARES) {
      g.wide[g.wide_count++] = k;
      continue;
    }
    gridded[gridded_count++] = k;
    for (int y = s.y0; y <= s.y1; ++y) {
      for (int x = s.x0; x <= s.x1; ++x) per_square[y * GRID + x]++;
    }
  }
  int sum = 0;
  for (int q = 0; q < GRID * GRID; ++q) {
    g.start[q] = sum;
    sum += per_square[q];
    per_square[q] = g.start[q];  // now the fill position
  }
  g.start[GRID * GRID] = sum;
  for (int n = 0; n < gridded_count; ++n) {
    int k = gridded[n];
    Span s = SpanOf(g.box[k]);
    for (int y = s.y0; y <= s.y1; ++y) {
      for (int x = s.x0; x <= s.x1; ++x) g.pool[per_square[y * GRID + x]++] = (unsigned char)k;
    }
  }
  g.valid = true;
}

void EndEventBoxPass() { grid.valid = false; }

int OverlapsEventBox(double l, double r, double t, double b) {
  const Grid& g = grid;
  if (!g.valid) return OverlapsActiveEvent(l, r, t, b);
  if (g.count == 0) return 0;
  for (int n = 0; n < g.wide_count; ++n) {
    if (Overlap(g.box[g.wide[n]], l, r, t, b)) return 1;
  }
  if (std::isnan(l) || std::isnan(r) || std::isnan(t) || std::isnan(b)) return 0;
  Span s = SpanOf({l, r, t, b});
  for (int y = s.y0; y <= s.y1; ++y) {
    for (int x = s.x0; x <= s.x1; ++x) {
      int q = y * GRID + x;
      for (int p = g.start[q]; p < g.start[q + 1]; ++p) {
        if (Overlap(g.box[g.pool[p]], l, r, t, b)) return 1;
      }
    }
  }
  return 0;
}
