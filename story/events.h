// The per-map event table (townsfolk, signs, chests, doors, warps, blockers,
// trigger strips), its loader, the walkers and the contact pass.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int EVENT_SLOTS = 100;
constexpr int EVENT_IMAGE_COUNT = 74;

enum EventKind { EVENT_WARP = 1, EVENT_BLOCKER = 2, EVENT_DOORWAY = 3 };

// Saved whole in savedata.sav: the layout is fixed.
struct EventRecord {
  int32_t id;            // 0    col 0
  int32_t walks;         // 4    col 1
  int32_t image;         // 8    col 3
  int32_t pad12;         // 12
  double x;              // 16   col 4 (cells)
  double y;              // 24   col 5 (cells)
  double target_x;       // 32
  double target_y;       // 40
  int32_t draw_w;        // 48   col 6
  int32_t draw_h;        // 52   col 7
  int32_t hit_x;         // 56   col 8
  int32_t hit_y;         // 60   col 9
  int32_t hit_w;         // 64   col 10
  int32_t hit_h;         // 68   col 11
  double vx;             // 72
  double vy;             // 80
  double speed;          // 88   col 12 (tenths)
  double heading;        // 96
  int32_t active;        // 104
  int32_t pad108;        // 108
  double anim_counter;   // 112
  int32_t anim_frame;    // 120
  int32_t dir;           // 124  col 13
  int32_t walking;       // 128
  int32_t pattern;       // 132  col 2
  int32_t visible;       // 136  col 14
  int32_t kind;          // 140  col 15
  int32_t dest_map;      // 144  col 16
  int32_t dest_x;        // 148  col 17
  int32_t dest_y;        // 152  col 18
  int32_t col19;         // 156  col 19
  int32_t action;        // 160  col 20: script action, or doorway inner_x
  int32_t walk_timer;    // 164  col 21: walker timer, or doorway inner_y
  int32_t inner_w;       // 168  col 22
  int32_t inner_h;       // 172  col 23
  int32_t reserved[6];   // 176  cols 24..29
};
static_assert(sizeof(EventRecord) == 200, "EventRecord is 200 bytes in the save file");
static_assert(offsetof(EventRecord, x) == 16);
static_assert(offsetof(EventRecord, draw_w) == 48);
static_assert(offsetof(EventRecord, vx) == 72);
static_assert(offsetof(EventRecord, active) == 104);
static_assert(offsetof(EventRecord, anim_counter) == 112);
static_assert(offsetof(EventRecord, pattern) == 132);
static_assert(offsetof(EventRecord, dest_y) == 152);
static_assert(offsetof(EventRecord, action) == 160);
static_assert(offsetof(EventRecord, reserved) == 176);

// Doorways reuse the script fields for their inner rectangle.
inline int32_t& inner_x(EventRecord& e) { return e.action; }
inline int32_t& inner_y(EventRecord& e) { return e.walk_timer; }

extern EventRecord EventTable[EVENT_SLOTS];

void LoadEvents(int map_id);
void UpdateEventWalkers();
void CheckContacts();
int TouchEvent(int slot, double l, double r, double t, double b);  // 11 = ran a script
int EventBlockedAt(int slot, double nx, double ny);                // 0 free, 1 blocked, 2 player
int IsEventFar(int slot);
void DrawEvents();
// 1 when the box [l, r] x [t, b] strictly overlaps an active event's hit box.
int OverlapsActiveEvent(double l, double r, double t, double b, int skip_slot = -1);
