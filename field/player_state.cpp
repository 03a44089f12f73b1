// The heroine's record, the level table and the per-frame update of her
// statistics.
#include "field/player_state.h"

#include <cstring>

#include "media/media.h"
#include "shell/resources.h"
#include "shell/table_field.h"
#include "story/items.h"

GameStateRecord GameState;
LevelTableRecord LevelTable;

int32_t LevelValue(int column, int level) {
  if (column < 0 || column > 4 || level < 0 || level > 99) return 0;
  return LevelTable.column[column][level];
}

void LoadLevelTable() {
  memset(&LevelTable, 0, sizeof LevelTable);
  // The value -1 makes LevelUp refuse every level until a full row of five fields has been read.
  LevelTable.last_row = -1;
  int file = OpenDataFile("data/level/level.csv");
  if (file == 0) {
    PrintScreenConsole("level read error\n");
    return;
  }
  // Holds 64 characters plus the terminator. A longer field is cut at 64 and the rest goes on as
  // the next column.
  char field[65];
  int len = 0;
  int row = 0;
  int col = 0;
  auto end_field = [&]() {
    field[len] = '\0';
    len = 0;
    // Rows past the table's 100 are read and dropped.
    if (row < 100) LevelTable.column[col][row] = col == 0 ? TableFieldValue(field) : ClampAmount(TableFieldValue(field));
    col++;
    if (col == 5) {
      // A row counts only when its fifth field ends. A last field with no comma or newline after
      // it is never stored.
      if (row < 100) LevelTable.last_row = row;
      col = 0;
      row++;
    }
  };
  for (;;) {
    int b = ReadDataFileChar(file);
    if (b == -1) break;
    // A '/' anywhere starts a comment. The partly read field is dropped, but the column count is
    // kept.
    if ((b & 0xFF) == '/') {
      // A comment runs to the end of its line; the field starts again empty.
      do {
        b = ReadDataFileChar(file);
      } while (b != '\n' && b != -1);
      len = 0;
      if (b == -1) break;
      continue;
    }
    if (b == ',' || b == '\n') {
      end_field();
      continue;
    }
    field[len++] = static_cast<char>(b);
    if (len == 64) end_field();
  }
  CloseDataFile(file);
}

// The equipment tables have 10 entries. An index outside 0 to 9 reads as 0.
static int32_t TableEntry(const int32_t* table, int index) {
  if (index < 0 || index > 9) return 0;
  return table[index];
}

static bool RegenerationAllowed() {
  int map = GameState.map_id;
  // Maps 101 to 200 and 501 to 900 block regeneration, and item 4 lifts that block. Map 726 and an
  // event lock block it regardless.
  bool allowed = !((map >= 101 && map <= 200) || (map >= 501 && map <= 900));
  if (GameState.held_item == 4) allowed = true;
  if (map == 726 || GameState.event_lock != 0) allowed = false;
  return allowed;
}

// One level at most per frame. A level beyond the last row of the table has
// no numbers: the heroine stays where she is.
static void LevelUp() {
  if (GameState.exp < GameState.next_exp) return;
  int level = GameState.level + 1;
  // The next level must also have a complete row in the table.
  if (level < 1 || level > 99 || level > LevelTable.last_row) return;
  GameState.base_attack = LevelValue(3, level);
  // Attack and defence are rebuilt from the new base values plus the equipment tables.
  GameState.attack = TableEntry(weapon_attack, GameState.weapon) + GameState.base_attack;
  GameState.base_defence = LevelValue(4, level);
  GameState.defence = TableEntry(accessory_defence, GameState.accessory) +
                      TableEntry(clothes_defence, GameState.clothes) + GameState.base_defence;
  GameState.level = level;
  GameState.next_exp = LevelValue(1, level);
  GameState.max_hp = LevelValue(2, level);
  // A level-up fully heals. Because it runs before the death check, a level-up in the same frame
  // saves her.
  GameState.hp = GameState.max_hp;
  sound_request[4] = 1;
}

static void TrailHp() {
  // Any change of hp restarts a 30-frame delay. After it, hp_shown jumps up to hp at once, or
  // drops 3 per frame while it is above hp.
  int32_t delay = GameState.hp != GameState.hp_prev ? 30 : GameState.hp_shown_delay;
  delay--;
  GameState.hp_shown_delay = delay;
  if (delay > 0) {
    GameState.hp_prev = GameState.hp;
    return;
  }
  GameState.hp_shown_delay = 0;
  if (GameState.hp_shown < GameState.hp) {
    GameState.hp_shown = GameState.hp;
  } else if (GameState.hp_shown > GameState.hp) {
    GameState.hp_shown -= 3;
  }
  GameState.hp_prev = GameState.hp;
}

void UpdatePlayerStats() {
  if (GameState.dead == 0) {
    // Worked out wide: a damaged save's values must not overflow.
    int64_t frame = int64_t{GameState.dir} * 3 + (GameState.walk_count % 16) / 8 + GameState.moved;
    GameState.frame = static_cast<int32_t>(frame);
    // Dropping back to 85 means regeneration repeats every 5 idle frames, one hit point each time.
    if (GameState.idle_count >= 90) {
      GameState.idle_count -= 5;
      if (RegenerationAllowed() && GameState.hp < GameState.max_hp) GameState.hp++;
    }
    if (GameState.exp > 65536) GameState.exp = 65536;
    if (GameState.gold > 65536) GameState.gold = 65536;
    LevelUp();
    if (GameState.hp <= 0) {
      GameState.hp = 0;
      GameState.dead = 1;
      sound_request[5] = 1;
    }
  }
  // The trailing bar keeps updating while she is dead.
  TrailHp();
}
