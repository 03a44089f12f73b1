// The story machinery: the dispatch to the regions' cases, the operations the
// cases are written with, the fix-ups of a freshly loaded map, and the start
// of a boss fight when a message closes.
#include "story/story_script.h"

#include <cstdio>

#include "combat/enemies.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/ending.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/events.h"
#include "story/items.h"
#include "story/message.h"

namespace {

// Lines written so far in the message being built.
int lines_written = 0;

// Absorbs writes through Owned() and Flag() with an index outside the tables.
int32_t spare_word = 0;

// Guards every EventTable write below, so a slot outside 0..EVENT_SLOTS-1 coming from a case is
// ignored instead of indexing past the table.
bool ValidSlot(int slot) { return slot >= 0 && slot < EVENT_SLOTS; }

// The message holds one pending sound, so a second call before the message shows replaces the
// first.
void SetSound(int line, int id) {
  MessageBuffer.sound_line = line;
  MessageBuffer.sound_id = id;
}

// "<before>name<after>" as one line.
int NameLine(const char* before, ThingClass cls, int index, const char* after) {
  char text[MESSAGE_LINE_BYTES];
  // snprintf cuts the text at MESSAGE_LINE_BYTES - 1 bytes and always terminates it, so a long
  // name shortens the line rather than overrunning it.
  std::snprintf(text, sizeof text, "%s%s%s", before, ThingName(cls, index), after);
  return Line(text);
}

}  // namespace

// ---- lines ----------------------------------------------------------------------

void BeginMessage() {
  // Resetting last_line together with the counter keeps a message that ends with no lines from
  // naming a line of the previous message.
  lines_written = 0;
  MessageBuffer.last_line = 0;
}

int Line(const char* text) {
  // A case never writes more lines than the buffer holds; any excess is dropped.
  if (lines_written >= MESSAGE_LINES) return -1;
  // Post-increment gives the first line of a message index 0 and then counts it; last_line is
  // moved along so it names the newest line.
  int n = lines_written++;
  CopyLine(MessageBuffer.lines[n], text ? text : "");
  MessageBuffer.last_line = n;
  return n;
}

// "stop" is the text Say() also treats as a page mark, so a page mark uses up one line slot like
// any text.
void Page() { Line("stop"); }

int LineCount() { return lines_written; }

int RandomLine(const char* normal, const char* const alternatives[9]) {
  // Only results 1..9 pick an alternative; 0, any other value, a null table or a null entry fall
  // back to normal. E.g. r = 3 writes alternatives[2].
  int r = GetRandom(9);
  if (r >= 1 && r <= 9 && alternatives && alternatives[r - 1]) return Line(alternatives[r - 1]);
  return Line(normal);
}

// ---- things ---------------------------------------------------------------------

int32_t& Owned(ThingClass cls, int index) {
  // Weapons, clothes and accessories have ten slots each and items a hundred; any other class or
  // index falls through to spare_word.
  switch (cls) {
    case THING_WEAPON:
      if (index >= 0 && index < 10) return GameState.weapon_owned[index];
      break;
    case THING_CLOTHES:
      if (index >= 0 && index < 10) return GameState.clothes_owned[index];
      break;
    case THING_ACCESSORY:
      if (index >= 0 && index < 10) return GameState.accessory_owned[index];
      break;
    case THING_ITEM:
      if (index >= 0 && index < 100) return GameState.item_owned[index];
      break;
  }
  // spare_word is zeroed on each miss, so a read through a bad index reports "not owned" and a
  // write is absorbed without touching GameState.
  spare_word = 0;
  return spare_word;
}

const char* ThingName(ThingClass cls, int index) {
  switch (cls) {
    case THING_WEAPON:
      if (index >= 0 && index < 10) return weapon_names[index];
      break;
    case THING_CLOTHES:
      if (index >= 0 && index < 10) return clothes_names[index];
      break;
    case THING_ACCESSORY:
      if (index >= 0 && index < 10) return accessory_names[index];
      break;
    case THING_ITEM:
      if (index >= 0 && index < ITEM_COUNT) return item_names[index];
      break;
  }
  // An unknown class or index yields an empty name, so NameLine writes the brackets with nothing
  // between them.
  return "";
}

void SoundAtLine(int line, int id) { SetSound(line, id); }

int GainWithLine(ThingClass cls, int index, const char* line) {
  // The owned flag is set before the line is written, so the thing is owned even when the buffer
  // is already full.
  Owned(cls, index) = 1;
  int n = Line(line);
  SetSound(n, 99);
  return n;
}

int Gain(ThingClass cls, int index) {
  Owned(cls, index) = 1;
  int n = NameLine("【", cls, index, "】を手に入れた");
  SetSound(n, 99);
  return n;
}

void Chest(ThingClass cls, int index) {
  // A chest gives once because Gain sets the flag to 1; the next opening finds it non-zero and
  // writes the empty-chest line.
  if (Owned(cls, index) == 0)
    Gain(cls, index);
  else
    Line("rir「もう何も入ってないみたい」");
}

void Charm(int item) {
  if (Owned(THING_ITEM, item) == 0) {
    Owned(THING_ITEM, item) = 1;
    NameLine("【", THING_ITEM, item, "】を手に入れた");
    SetSound(0, 10);
  } else {
    Line("rir「もう何も入ってないみたい」");
  }
}

int HandOver(ThingClass cls, int index) { return NameLine("rirは【", cls, index, "】を渡した"); }

void Spring() {
  GameState.hp = GameState.max_hp;
  Line("お水を飲んで体力回復！");
}

bool UseHeldItem(int slot, int needed, const char* opened, int flag, int sound_id,
                 const char* refusal, const char* hint) {
  // Only the held item counts. On success the slot goes off first, then the flag, and the opening
  // line's own index is passed to SetSound so the sound fires on that line.
  if (GameState.held_item == needed) {
    EventOff(slot);
    if (flag >= 0) Flag(flag) = 1;
    // Without an opening line the obstacle simply lets the player through.
    if (opened) SetSound(Line(opened), sound_id);
    return true;
  }
  Line(refusal);
  // The hint follows only when the player owns needed (count above 0) but holds something else,
  // after a page mark so it starts a page of its own.
  if (hint && Owned(THING_ITEM, needed) > 0) {
    Page();
    Line(hint);
  }
  return false;
}

void BuyGood(int slot, ThingClass cls, int index) {
  // Until flag 108 is set only a line is written and nothing changes; otherwise the full 10000 is
  // taken, e.g. 12000 gold leaves 2000, and the good's event is switched off.
  if (Flag(108) == 0) {
    Line("rir「下にいる人の物かな？」");
  } else if (GameState.gold < 10000) {
    Line("商人「GOLDが足りないよ」");
  } else {
    GameState.gold -= 10000;
    Owned(cls, index) = 1;
    SetSound(NameLine("【", cls, index, "】を購入した"), 99);
    EventOff(slot);
  }
}

// ---- events and state -------------------------------------------------------------

void EventOff(int slot) {
  if (ValidSlot(slot)) EventTable[slot].active = 0;
}

void EventOn(int slot) {
  if (ValidSlot(slot)) EventTable[slot].active = 1;
}

// Changes only the destination map; the arrival cell keeps the loaded values, whereas SetWarp
// replaces all three.
void SetWarpTarget(int slot, int map_id) {
  if (ValidSlot(slot)) EventTable[slot].dest_map = map_id;
}

void SetWarp(int slot, int map_id, int cell_x, int cell_y) {
  if (!ValidSlot(slot)) return;
  EventTable[slot].dest_map = map_id;
  EventTable[slot].dest_x = cell_x;
  EventTable[slot].dest_y = cell_y;
}

// Only the destination is set; unlike MoveEvent, x and y stay where they are.
void WalkTo(int slot, double x, double y) {
  if (!ValidSlot(slot)) return;
  EventTable[slot].target_x = x;
  EventTable[slot].target_y = y;
}

void MoveEvent(int slot, double dx, double dy) {
  if (!ValidSlot(slot)) return;
  EventTable[slot].x += dx;
  EventTable[slot].y += dy;
}

void AddExp(int amount) { GameState.exp += amount; }

// Story flags are 256 words; an out-of-range index shares spare_word with Owned and reads as 0.
int32_t& Flag(int index) {
  if (index >= 0 && index < 256) return GameState.story_flags[index];
  spare_word = 0;
  return spare_word;
}

void SetScene(int scene) { func_state = scene; }

// ---- dispatch -----------------------------------------------------------------------

void RunStoryScript(int slot, int map_id) {
  BeginMessage();
  // The regions are tried in this order with short-circuit ||, so the first region reporting a
  // case for (map, slot) runs and the later ones are not asked.
  bool handled = RunHomeScript(map_id, slot) || RunHumanScript(map_id, slot) ||
                 RunFarScript(map_id, slot) || RunTowerScript(map_id, slot) ||
                 RunPastScript(map_id, slot);
  // A message left open with nothing written would show stale lines.
  if (!handled || (func_state == SCENE_MESSAGE_SHOW && LineCount() == 0)) {
    BeginMessage();
    Line("message load error");
  }
  // sound_request[1] is set whenever a message is left on screen, including the error message.
  if (func_state == SCENE_MESSAGE_SHOW) sound_request[1] = 1;
}

// ---- fix-ups ----------------------------------------------------------------------

namespace {

void SetCell(int cx, int cy, int tile, bool wall) {
  MapCell* cell = CellAt(cx, cy);
  // A cell outside the map is skipped. The wall flag is only ever set here, never cleared, so
  // passing false keeps whatever wall the cell already had.
  if (!cell) return;
  cell->tile = tile;
  if (wall) cell->wall = 1;
}

// Four cells along a row from column c0: tiles a, b, a, b.
void RowRun(int row, int c0, int a, int b, bool wall) {
  // E.g. RowRun(22, 16, 17, 18, true) puts 17 at column 16, 18 at 17, 17 at 18 and 18 at 19 of row
  // 22, each made a wall.
  for (int k = 0; k < 4; ++k) SetCell(c0 + k, row, (k % 2) ? b : a, wall);
}

// Four cells down a column from row r0: tiles a, b, a, b.
void ColumnRun(int column, int r0, int a, int b, bool wall) {
  for (int k = 0; k < 4; ++k) SetCell(column, r0 + k, (k % 2) ? b : a, wall);
}

// Reads the count directly; every index the fix-ups below pass lies in 7..35.
int32_t Item(int index) { return GameState.item_owned[index]; }

}  // namespace

void ApplyEventFixups(int map_id) {
  // Progress and memory progress are read once before the switch, and nothing inside the switch
  // changes them.
  const int32_t p = progress();
  const int32_t memory = Flag(FLAG_MEMORY_PROGRESS);
  switch (map_id) {
    case 2: {
      if (p >= 4) MoveEvent(6, 24, 0);
      // Slot kCharmSlots[k] belongs to charm item 27 + k; e.g. owning item 30 switches off slot
      // 18.
      static const int kCharmSlots[8] = {7, 16, 17, 18, 19, 20, 21, 22};
      for (int k = 0; k < 8; ++k)
        if (Item(27 + k) > 0) EventOff(kCharmSlots[k]);
      if (Item(35) == 1) {
        EventOff(12);
        EventOff(13);
      }
      break;
    }
    case 4:
      // Slots 1 and 2 are off only for progress 2 through 5; before and after that they stay as
      // loaded.
      if (p >= 2 && p <= 5) {
        EventOff(1);
        EventOff(2);
      }
      break;
    case 11:
      if (Flag(11) == 1) EventOff(2);
      break;
    case 14:
      if (p < 6) EventOff(12);
      break;
    case 15:
      if (Flag(101) >= 1) EventOff(2);
      break;
    case 16: {
      if (Flag(13) == 1) EventOff(5);
      if (Flag(103) >= 1) EventOff(2);
      // Slot 4 stays on only when every item 27..34 is owned and flag 115 is still unset.
      bool all_charms = true;
      for (int i = 27; i <= 34; ++i)
        if (Item(i) == 0) all_charms = false;
      if (!all_charms) EventOff(4);
      if (Flag(115) == 1) EventOff(4);
      break;
    }
    case 20:
      // Owning item 14 sends slot 1's warp to map 21, cell (2, 33).
      if (Item(14) == 1) SetWarp(1, 21, 2, 33);
      break;
    case 22:
      if (p >= 134) MoveEvent(8, 0, 24);
      break;
    case 24:
      // Slot 1 stays only from progress 135 on and only until item 12 is owned.
      if (Item(12) >= 1 || p < 135) EventOff(1);
      break;
    case 33:
      if (Flag(18) == 1) EventOff(2);
      break;
    case 35:
      if (Flag(20) == 1) EventOff(2);
      if (Flag(114) == 1) EventOff(3);
      if (Item(7) == 1) EventOff(5);
      // The two rows are rewritten as walls both once flag 109 is set and while item 35 is not
      // owned.
      if (Flag(109) == 1 || Item(35) == 0) {
        RowRun(22, 16, 17, 18, true);
        RowRun(23, 16, 19, 20, true);
      }
      break;
    case 81:
      if (p >= 202) EventOff(2);
      if (p >= 230) EventOff(1);
      break;
    case 119:
      if (Flag(102) >= 1) EventOff(2);
      break;
    case 125:
      if (Flag(12) == 1) EventOff(2);
      break;
    case 126:
      if (p >= 6) EventOff(1);
      break;
    case 251:
      if (Flag(107) >= 1) EventOff(4);
      if (Item(18) >= 1) EventOff(3);
      break;
    case 261:
      if (GameState.weapon_owned[4] == 1) EventOff(4);
      if (GameState.clothes_owned[4] == 1) EventOff(5);
      if (GameState.accessory_owned[4] == 1) EventOff(6);
      if (p >= 201) EventOff(7);
      break;
    case 402:
      // The else makes the tests exclusive: progress 171 hides slot 3 only, 200 or more hides slot
      // 4 only, and 172..199 hides neither.
      if (p == 171)
        EventOff(3);
      else if (p >= 200)
        EventOff(4);
      break;
    case 411:
      if (p >= 231) {
        EventOff(2);
        if (Item(26) == 1) SetWarpTarget(1, 801);
      }
      break;
    case 501:
      if (Flag(104) >= 1) EventOff(1);
      break;
    case 531:
      if (Flag(105) >= 1) EventOff(3);
      break;
    case 532:
      if (p >= 130) {
        EventOff(3);
        EventOff(4);
      }
      break;
    case 534:
      if (Flag(14) != 1) RowRun(29, 23, 29, 29, true);
      break;
    case 605:
      if (Flag(112) == 1) EventOff(3);
      break;
    case 608:
      if (Flag(113) == 1) EventOff(2);
      break;
    case 609:
      if (Flag(19) == 1) EventOff(2);
      break;
    case 703:
    case 803:
      if (Flag(110) == 1) {
        EventOff(1);
        EventOff(2);
      }
      break;
    case 713:
      if (Flag(15) == 1) EventOff(2);
      break;
    case 738:
      if (Flag(16) == 1) EventOff(2);
      break;
    case 744:
    case 844:
      // Maps 744 and 844 share this logic but read flags 17 and 23; when set, slot 2 is switched
      // on and slot 1 off, otherwise slot 2 is off.
      if (Flag(map_id == 744 ? 17 : 23) == 1) {
        EventOn(2);
        EventOff(1);
      } else {
        EventOff(2);
      }
      break;
    case 813:
      if (Flag(21) == 1) EventOff(2);
      break;
    case 838:
      if (Flag(22) == 1) EventOff(2);
      break;
    case 911:
      if (memory >= 1) EventOff(1);
      if (memory >= 2 && Flag(2) >= 1) EventOff(4);
      break;
    case 921:
      // From memory 3 on, slot 1 goes and slot 0 warps to 931; slot 2 survives only at exactly 3.
      if (memory >= 3) {
        EventOff(1);
        SetWarpTarget(0, 931);
      }
      if (memory != 3) EventOff(2);
      break;
    case 931:
      // Strict comparison: memory 4 keeps slot 3 and 5 removes it; likewise on 941 slot 2 goes
      // from 6 and slot 3 from 7.
      if (memory > 4) EventOff(3);
      break;
    case 941:
      if (memory > 5) EventOff(2);
      if (memory >= 7) EventOff(3);
      break;
    default:
      break;
  }
}

// ---- boss fights ------------------------------------------------------------------

void StartBossFight(int action) {
  // Out-of-range actions return before anything changes, so the scene, music and sounds stay as
  // they were.
  if (action < 1 || action > 13) return;
  func_state = SCENE_BOSS_START;
  // The current music is saved before the request replaces it; action 13 asks for track 12, every
  // other action for 6.
  saved_music = music_current;
  music_request = (action == 13) ? 12 : 6;
  sound_request[11] = 1;
  switch (action) {
    case 1:
      // Rows 0-1 and 48-49 get the same two-row pattern mirrored: rows 1 and 48 become walls, rows
      // 0 and 49 only change tiles.
      RowRun(0, 22, 17, 18, false);
      RowRun(1, 22, 19, 20, true);
      RowRun(48, 22, 17, 18, true);
      RowRun(49, 22, 19, 20, false);
      break;
    case 2:
      RowRun(0, 16, 30, 31, false);
      RowRun(1, 16, 32, 33, true);
      RowRun(20, 16, 30, 31, true);
      RowRun(21, 16, 32, 33, false);
      EnemyTable[0].dir = 2;
      EnemyTable[0].fixed_frame = 0;
      break;
    case 3:
      ColumnRun(2, 14, 17, 19, false);
      ColumnRun(3, 14, 18, 20, true);
      break;
    case 4:
      RowRun(73, 6, 29, 29, true);
      RowRun(29, 23, 29, 29, true);
      break;
    case 5:
    // Actions 11, 12 and 13 reuse the cells of 5, 6 and 7.
    case 11:
      RowRun(41, 20, 29, 29, true);
      ColumnRun(90, 95, 29, 29, true);
      break;
    case 6:
    case 12:
      RowRun(17, 32, 29, 29, true);
      RowRun(60, 32, 29, 29, true);
      break;
    case 7:
    case 13:
      RowRun(39, 23, 29, 29, true);
      // Only for action 13, not owning item 23 sets enemy 0's defence to 999.
      if (action == 13 && GameState.item_owned[23] == 0) EnemyTable[0].defence = 999;
      break;
    case 8:
      ColumnRun(110, 30, 17, 19, false);
      ColumnRun(111, 30, 18, 20, true);
      RowRun(12, 266, 17, 18, false);
      RowRun(13, 266, 19, 20, true);
      break;
    case 9:
      RowRun(13, 33, 32, 33, false);
      RowRun(14, 33, 34, 35, true);
      RowRun(55, 33, 32, 33, true);
      RowRun(56, 33, 34, 35, false);
      break;
    case 10:
      RowRun(272, 16, 17, 18, false);
      RowRun(273, 16, 19, 20, true);
      RowRun(294, 16, 17, 18, true);
      RowRun(295, 16, 19, 20, false);
      break;
  }
}
