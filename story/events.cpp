// The event table of the current map: its loader, the walkers, the contact
// pass and the drawing.
#include "story/events.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "combat/combat.h"
#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "shell/table_field.h"
#include "media/media.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/message.h"
#include "story/story_script.h"

// Holds one record per slot for the current map only; LoadEvents clears every slot before filling
// it, so slots past the file's last record stay inactive and all zero.
EventRecord EventTable[EVENT_SLOTS];

namespace {

// Each record in events.csv is 30 fields ended by a comma or line feed; the 30th completes the
// record and moves on to the next slot.
constexpr int kFieldsPerRecord = 30;
constexpr int kFieldBytes = 64;

bool ValidSlot(int slot) { return slot >= 0 && slot < EVENT_SLOTS; }

// Maps a column to its field: column 4 value 5 gives x 40.0 and column 12 value 15 gives speed
// 1.5. Columns 24 to 29 land in reserved[0] to reserved[5]; the loader never passes 30 or more
// because it resets the column at 30.
void StoreField(EventRecord& e, int column, int32_t v) {
  switch (column) {
    case 0: e.id = v; break;
    case 1: e.walks = v; break;
    case 2: e.pattern = v; break;
    case 3: e.image = v; break;
    case 4: e.x = v * 8.0; break;
    case 5: e.y = v * 8.0; break;
    case 6: e.draw_w = v; break;
    case 7: e.draw_h = v; break;
    case 8: e.hit_x = v; break;
    case 9: e.hit_y = v; break;
    case 10: e.hit_w = v; break;
    case 11: e.hit_h = v; break;
    case 12: e.speed = v / 10.0; break;
    case 13: e.dir = v; break;
    case 14: e.visible = v; break;
    case 15: e.kind = v; break;
    case 16: e.dest_map = v; break;
    case 17: e.dest_x = v; break;
    case 18: e.dest_y = v; break;
    case 19: e.col19 = v; break;
    case 20: e.action = v; break;
    case 21: e.walk_timer = v; break;
    case 22: e.inner_w = v; break;
    case 23: e.inner_h = v; break;
    default: e.reserved[column - 24] = v; break;
  }
}

// Runs once a record's 30th field is stored: it clears the walk target, marks the slot active and
// starts it walking only when column 1 is exactly 1.
void CompleteRecord(EventRecord& e) {
  e.target_x = 0.0;
  e.target_y = 0.0;
  e.active = 1;
  e.walking = (e.walks == 1) ? 1 : 0;
}

// Strict on both axes, so boxes that only share an edge do not overlap: l 0, r 8 against el 8
// gives false.
bool Overlaps(double l, double r, double t, double b, double el, double er, double et,
              double eb) {
  return l < er && r > el && t < eb && b > et;
}

void SetWarpFrom(const EventRecord& e) {
  FieldView.warp_map = e.dest_map;
  FieldView.warp_x = e.dest_x;
  FieldView.warp_y = e.dest_y;
  func_state = SCENE_WARP_FADE_OUT;
}

// Pushes the player back along the axis that made her overlap the box.
void BlockPlayer(double el, double er, double et, double eb) {
  GameStateRecord& p = GameState;
  // Each axis is tested on its own: with only y moved an overlap means the vertical step caused it
  // and y is undone; the same test with only x moved undoes x, so movement on the free axis is
  // kept.
  double t = p.y + p.hit_y, b = t + p.hit_h;
  double pl = p.prev_x + p.hit_x, pr = pl + p.hit_w;
  if (Overlaps(pl, pr, t, b, el, er, et, eb)) p.y = p.prev_y;
  double l = p.x + p.hit_x, r = l + p.hit_w;
  double pt = p.prev_y + p.hit_y, pb = pt + p.hit_h;
  if (Overlaps(l, r, pt, pb, el, er, et, eb)) p.x = p.prev_x;
}

// Sets only the axis of the facing (0 negative y, 1 positive y, 2 negative x, 3 positive x); the
// caller zeroes both axes first so the other stays 0. A stopped walker keeps zero velocity.
void SetEventVelocity(EventRecord& e) {
  if (e.walking != 1) return;
  switch (e.dir) {
    case 0: e.vy = -e.speed; break;
    case 1: e.vy = e.speed; break;
    case 2: e.vx = -e.speed; break;
    case 3: e.vx = e.speed; break;
    default: break;
  }
}

void EventWalkRandom(int slot) {
  // Walkers outside the near box around the player neither move nor count their timer.
  if (IsEventFar(slot)) return;
  EventRecord& e = EventTable[slot];
  SetEventVelocity(e);
  // The timer counts to 240; a start value read from the file may already be past it.
  if (e.walk_timer < 239) {
    e.walk_timer += 1;
  } else {
    // At the reroll the timer restarts at 0, so from 0 a walker keeps its direction for 240
    // frames.
    int r = GetRandom(4);
    if (r < 4) {
      e.dir = r;
      e.walking = 1;
    } else {
      e.walking = 0;
    }
    e.walk_timer = 0;
  }
}

void EventWalkToTarget(int slot) {
  EventRecord& e = EventTable[slot];
  // A target of exactly (0, 0) means none, so a walker sent there never moves; far walkers also
  // wait.
  if (IsEventFar(slot) || (e.target_x == 0.0 && e.target_y == 0.0)) return;
  // The heading points straight at the target and the speed is split along it: speed 1.5 toward a
  // target due right gives vx 1.5 and vy 0.
  e.heading = std::atan2(e.target_y - e.y, e.target_x - e.x);
  e.vx = std::cos(e.heading) * e.speed;
  e.vy = std::sin(e.heading) * e.speed;
  e.x += e.vx;
  e.y += e.vy;
  // Arrival is within 1 pixel on both axes; the target is then cleared so the walker stops on
  // later frames.
  if (e.target_x - 1 < e.x && e.x < e.target_x + 1 && e.target_y - 1 < e.y &&
      e.y < e.target_y + 1) {
    e.target_x = 0.0;
    e.target_y = 0.0;
  }
}

// Step phase of a walking sheet: 0 or 1, from the distance walked.
int StepPhase(double anim_counter) {
  // A counter that is not finite shows the first step phase.
  if (!std::isfinite(anim_counter)) return 0;
  // Whole distance modulo 32, then 16 per phase: 20.7 gives 20 and phase 1, 40 gives 8 and phase
  // 0.
  return static_cast<int>(std::fmod(std::trunc(anim_counter), 32.0)) / 16;
}

// Cell of a 12-cell sheet; a facing or state outside its range gives -1 (not drawn).
int SheetCell(int phase, int32_t dir, int32_t walking) {
  // dir 2, walking 1, phase 1 gives 1 + 6 + 1 = 8; the product is widened so a large dir cannot
  // overflow before the range test.
  long long cell = phase + static_cast<long long>(dir) * 3 + walking;
  return (cell >= 0 && cell < 12) ? static_cast<int>(cell) : -1;
}

// Reverses the facing used by SetEventVelocity: 0 and 1 swap, 2 and 3 swap; other values stay.
int TurnedRound(int dir) {
  switch (dir) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return dir;
  }
}

}  // namespace

void LoadEvents(int map_id) {
  // Zeroing first leaves every slot the file does not fill inactive, and leaves an unreadable file
  // with an empty table.
  std::memset(EventTable, 0, sizeof EventTable);
  char path[64];
  std::snprintf(path, sizeof path, "data/map/%d/events.csv", map_id);
  int handle = OpenDataFile(path);
  // The table then stays empty and no fixups run.
  if (handle == 0) {
    PrintScreenConsole("events read error\n");
    return;
  }
  // One byte past the 64 kept bytes holds the terminator.
  char field[kFieldBytes + 1];
  int length = 0;
  int column = 0;
  int slot = 0;
  bool in_comment = false;
  // A file with more than 100 records stops at the 100th; bytes beyond the
  // 64th of a field are dropped.
  while (slot < EVENT_SLOTS) {
    int c = ReadDataFileChar(handle);
    if (c < 0) {
      // The last field of a file without a final line feed still counts.
      if (!in_comment && length > 0) {
        field[length] = '\0';
        StoreField(EventTable[slot], column, TableFieldValue(field));
        if (++column == kFieldsPerRecord) CompleteRecord(EventTable[slot]);
      }
      break;
    }
    if (in_comment) {
      if (c == '\n') in_comment = false;
      continue;
    }
    // A slash starts a comment up to the line feed and throws away the field read so far; the
    // column does not move.
    if (c == '/') {
      in_comment = true;
      length = 0;
      continue;
    }
    // An empty field, such as two commas in a row, still counts as a column.
    if (c == ',' || c == '\n') {
      field[length] = '\0';
      StoreField(EventTable[slot], column, TableFieldValue(field));
      length = 0;
      if (++column == kFieldsPerRecord) {
        CompleteRecord(EventTable[slot]);
        column = 0;
        ++slot;
      }
      continue;
    }
    if (length < kFieldBytes) field[length++] = static_cast<char>(c);
  }
  CloseDataFile(handle);
  // Fixups run after the file is closed and the table filled, so they see the loaded records.
  ApplyEventFixups(map_id);
}

// An invalid slot counts as far. Near means within 288 pixels across and 176 up or down of the
// player's position, edges included: dx 288 is near, 289 is far.
int IsEventFar(int slot) {
  if (!ValidSlot(slot)) return 1;
  double dx = GameState.x - EventTable[slot].x;
  double dy = GameState.y - EventTable[slot].y;
  return (-288 <= dx && dx <= 288 && -176 <= dy && dy <= 176) ? 0 : 1;
}

// skip_slot lets a walker test its own box without meeting itself; -1 tests all. Inactive slots
// never block.
int OverlapsActiveEvent(double l, double r, double t, double b, int skip_slot) {
  for (int i = 0; i < EVENT_SLOTS; ++i) {
    if (i == skip_slot) continue;
    const EventRecord& e = EventTable[i];
    if (!e.active) continue;
    double el = e.x + e.hit_x, et = e.y + e.hit_y;
    if (Overlaps(l, r, t, b, el, el + e.hit_w, et, et + e.hit_h)) return 1;
  }
  return 0;
}

// Tests the hit box at the proposed position: walls at its 4 corners and 4 edge midpoints first,
// then other active events, then the player. A wall or event gives 1 even when the player also
// overlaps.
int EventBlockedAt(int slot, double nx, double ny) {
  if (!ValidSlot(slot)) return 1;
  const EventRecord& e = EventTable[slot];
  double bl = nx + e.hit_x, br = bl + e.hit_w;
  double bt = ny + e.hit_y, bb = bt + e.hit_h;
  double mx = bl + e.hit_w / 2, my = bt + e.hit_h / 2;
  const double probes[8][2] = {{bl, bt}, {br, bt}, {bl, bb}, {br, bb},
                               {mx, bt}, {br, my}, {mx, bb}, {bl, my}};
  for (const auto& p : probes)
    if (IsWallAt(p[0], p[1])) return 1;
  if (OverlapsActiveEvent(bl, br, bt, bb, slot)) return 1;
  double pl = GameState.x + GameState.hit_x, pt = GameState.y + GameState.hit_y;
  if (Overlaps(bl, br, bt, bb, pl, pl + GameState.hit_w, pt, pt + GameState.hit_h)) return 2;
  return 0;
}

void UpdateEventWalkers() {
  for (int slot = 0; slot < EVENT_SLOTS; ++slot) {
    EventRecord& e = EventTable[slot];
    // Only active walkers with pattern 0 or 1 move; other patterns stand still.
    if (e.active != 0 && e.walks == 1 && (e.pattern == 0 || e.pattern == 1)) {
      // Both axes are cleared every frame because SetEventVelocity writes only one of them.
      e.vx = 0.0;
      e.vy = 0.0;
      if (e.pattern == 0)
        EventWalkRandom(slot);
      else
        EventWalkToTarget(slot);
      double nx = e.x + e.vx, ny = e.y + e.vy;
      // The cell comes from the counter before this frame's step is added.
      e.anim_frame = SheetCell(StepPhase(e.anim_counter), e.dir, e.walking);
      int r = EventBlockedAt(slot, nx, ny);
      // A free step moves and advances the step counter by the speed; a wall or event turns the
      // walker round; touching the player (2) leaves it in place with the same facing.
      if (r == 0) {
        e.anim_counter += e.speed;
        e.x = nx;
        e.y = ny;
      } else if (r == 1) {
        e.dir = TurnedRound(e.dir);
      }
    }
    // Runs for every slot, active or not, so a stopped walker restarts from the first step phase.
    if (e.walking == 0) e.anim_counter = 0.0;
  }
}

// Returns 0 when the boxes do not overlap or the event is a warp, blocker or doorway, so the
// contact pass carries on; 11 only after a script ran.
int TouchEvent(int slot, double l, double r, double t, double b) {
  if (!ValidSlot(slot)) return 0;
  EventRecord& e = EventTable[slot];
  double el = e.x + e.hit_x, er = el + e.hit_w;
  double et = e.y + e.hit_y, eb = et + e.hit_h;
  if (!Overlaps(l, r, t, b, el, er, et, eb)) return 0;
  switch (e.kind) {
    case EVENT_WARP:
      SetWarpFrom(e);
      return 0;
    case EVENT_BLOCKER:
      BlockPlayer(el, er, et, eb);
      return 0;
    // The inner rectangle comes from action, walk_timer, inner_w and inner_h. Being fully inside
    // it on both axes warps; inside it across while overlapping it vertically, or inside it
    // vertically while overlapping it across, lets her stand in the opening; any other overlap of
    // the outer box blocks.
    case EVENT_DOORWAY: {
      double il = e.x + inner_x(e), ir = il + e.inner_w;
      double it = e.y + inner_y(e), ib = it + e.inner_h;
      if (il < l && r < ir) {
        if (it < t && b < ib) {
          SetWarpFrom(e);
          return 0;
        }
        if (t < ib && it < b) return 0;
      }
      if (l < ir && il < r && it < t && b < ib) return 0;
      BlockPlayer(el, er, et, eb);
      return 0;
    }
    default:
      MessageBuffer.message_event = e.id;
      MessageBuffer.page_start = 0;
      MessageBuffer.finished = 0;
      MessageBuffer.sound_line = 9999;
      MessageBuffer.sound_id = 9999;
      func_state = SCENE_MESSAGE_SHOW;
      RunStoryScript(slot, GameState.map_id);
      // If the script left the window open, the step that touched the event is undone.
      if (func_state == SCENE_MESSAGE_SHOW) {
        GameState.x = GameState.prev_x;
        GameState.y = GameState.prev_y;
      }
      return 11;
  }
}

// Events come first, then enemies, then shots; the first touch returning 11 ends the pass for this
// frame. A dead player touches nothing.
void CheckContacts() {
  if (GameState.dead != 0) return;
  double l = GameState.x + GameState.hit_x, r = l + GameState.hit_w;
  double t = GameState.y + GameState.hit_y, b = t + GameState.hit_h;
  for (int slot = 0; slot < EVENT_SLOTS; ++slot)
    if (EventTable[slot].active && TouchEvent(slot, l, r, t, b) == 11) return;
  for (int slot = 0; slot < ENEMY_SLOTS; ++slot) {
    const EnemyRecord& en = EnemyTable[slot];
    if (en.active && en.dying == 0 && BumpEnemy(slot, l, r, t, b) == 11) return;
  }
  for (int slot = 0; slot < SHOT_SLOTS; ++slot)
    if (ShotTable[slot].active && ShotHitsPlayer(slot, l, r, t, b) == 11) return;
}

void DrawEvents() {
  for (int slot = 0; slot < EVENT_SLOTS; ++slot) {
    const EventRecord& e = EventTable[slot];
    if (!e.active || !e.visible) continue;
    if (e.image < 0 || e.image >= EVENT_IMAGE_COUNT) continue;
    // Screen position: a 16-pixel border plus the event's offset from the camera.
    double sx = 16 - FieldView.cam_x + e.x;
    double sy = 16 - FieldView.cam_y + e.y;
    // Skips records wholly outside the visible area, 16 to 304 across and 16 to 192 down.
    if (!(sx + e.draw_w >= 16 && sy + e.draw_h >= 16 && sx <= 304 && sy <= 192)) continue;
    int cell;
    // Pattern 1 always uses cell 0, pattern 0 the walker's cell; any other pattern is not drawn.
    if (e.pattern == 1)
      cell = 0;
    else if (e.pattern == 0)
      cell = e.anim_frame;
    else
      continue;
    // A cell of -1 from SheetCell is skipped here.
    if (cell < 0 || cell >= 12) continue;
    DrawImageAtF64(event_images[e.image][cell], sx, sy);
  }
}
