// The enemy table, the placement file reader, the completion of a record and
// the drawing of enemies.
#include "combat/enemies.h"

#include <cstdio>
#include <cstring>

#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "media/media.h"
#include "shell/fades.h"
#include "shell/resources.h"
#include "shell/table_field.h"

EnemyRecord EnemyTable[ENEMY_SLOTS];

namespace {

constexpr int ENEMY_FIELDS = 31;
constexpr int FIELD_MAX = 63;

void StoreField(EnemyRecord& e, int column, int32_t v) {
  switch (column) {
    case 0: e.number = v; break;
    case 1: e.motion = v; break;
    case 2: e.image = v; break;
    // Positions are given in 8-pixel cells (a column 3 value of 5 gives x 40) and speed in tenths
    // (15 gives 1.5).
    case 3: e.x = v * 8.0; break;
    case 4: e.y = v * 8.0; break;
    case 5: e.width = v; break;
    case 6: e.height = v; break;
    case 7: e.hit_x = v; break;
    case 8: e.hit_y = v; break;
    case 9: e.hit_w = v; break;
    case 10: e.hit_h = v; break;
    case 11: e.speed = v / 10.0; break;
    case 12: e.dir = v; break;
    case 13: e.visible = v; break;
    case 14: e.behaviour = v; break;
    case 15: e.hp = v; break;
    case 16: e.attack = v; break;
    case 17: e.defence = v; break;
    case 18: e.exp = v; break;
    case 19: e.ghost = v; break;
    case 20: e.boss = v; break;
    default:
      if (column >= 21 && column <= 30) e.param[column - 21] = v;
      break;
  }
}

// Completion steps shared by the loader and the summons.
void CompleteRecord(EnemyRecord& e) {
  // max_hp copies hp and home copies the position, so those fields must be stored before this
  // runs.
  e.home_x = e.x;
  e.home_y = e.y;
  e.tint_r = e.tint_g = e.tint_b = 255;
  e.alpha = 255;
  e.reserved1 = 0;
  e.reserved2 = 0;
  e.frame = StandingCell(e.dir);
  e.contact = 0;
  e.active = 1;
  e.walking = 1;
  e.fixed_frame = 999;
  e.max_hp = e.hp;
  e.dying = 0;
}

}  // namespace

void LoadEnemies(int map_id) {
  // Both tables are cleared first, so a missing file leaves the map with no enemies and no shots.
  std::memset(EnemyTable, 0, sizeof EnemyTable);
  std::memset(ShotTable, 0, sizeof ShotTable);
  char path[64];
  std::snprintf(path, sizeof path, "data/map/%d/enemy.csv", map_id);
  int file = OpenDataFile(path);
  if (file == 0) return;

  char field[FIELD_MAX + 1];
  int length = 0;
  int column = 0;
  int slot = 0;
  bool in_comment = false;
  // Records past the 100th have no slot: reading stops there.
  while (slot < ENEMY_SLOTS) {
    int c = ReadDataFileChar(file);
    // At end of file, a half-read record is not completed and stays inactive, as the clear left
    // it.
    if (c < 0) break;
    if (in_comment) {
      if (c == '\n') in_comment = false;
      continue;
    }
    if (c == '/') {
      // The rest of the line is a comment; the field starts again after it.
      in_comment = true;
      // The partial field is dropped but the column count is kept; the newline that ends the
      // comment is swallowed too, so it stores no field.
      length = 0;
      continue;
    }
    if (c != ',' && c != '\n') {
      // A field longer than 63 characters keeps its first 63.
      if (length < FIELD_MAX) field[length++] = static_cast<char>(c);
      continue;
    }
    // Commas and newlines both end a field, and the column count runs on across lines, so one
    // record may span several lines.
    field[length] = '\0';
    length = 0;
    EnemyRecord& e = EnemyTable[slot];
    // Column 0 is stored as read; every other column goes through ClampAmount.
    StoreField(e, column, column == 0 ? TableFieldValue(field) : ClampAmount(TableFieldValue(field)));
    if (++column < ENEMY_FIELDS) continue;
    column = 0;
    CompleteRecord(e);
    // A boss record is kept inactive and noted in GameState; when there are several, the last one
    // read is the one noted.
    if (e.boss != 0) {
      GameState.boss_id = e.boss;
      GameState.boss_slot = slot;
      GameState.boss_exp = e.exp;
      e.active = 0;
    }
    ++slot;
  }
  CloseDataFile(file);
}

void FinishEnemySpawn(int slot) {
  // Callers fill the record first; an out-of-range slot is ignored.
  if (slot < 0 || slot >= ENEMY_SLOTS) return;
  CompleteRecord(EnemyTable[slot]);
}

void DrawEnemies() {
  for (int i = 0; i < ENEMY_SLOTS; ++i) {
    const EnemyRecord& e = EnemyTable[i];
    if (e.active == 0 || e.visible == 0) continue;
    // Dying enemies blink: each is drawn only when dying % 20 is above 10, so 15 shows and 5
    // hides.
    if (e.dying != 0 && e.dying % 20 <= 10) continue;
    // The view starts 16 pixels in; a sprite is drawn if any part reaches x 16..304 and y 16..192,
    // edges included.
    double sx = 16 - FieldView.cam_x + e.x;
    double sy = 16 - FieldView.cam_y + e.y;
    if (!(sx + e.width >= 16 && sy + e.height >= 16 && sx <= 304 && sy <= 192)) continue;
    // A fixed_frame below 999 overrides the walking frame.
    int cell = e.fixed_frame < 999 ? e.fixed_frame : e.frame;
    // Pictures and cells outside the tables are not drawn.
    if (e.image < 0 || e.image >= ENEMY_IMAGE_COUNT || cell < 0 || cell >= 12) continue;
    GraphHandle handle = enemy_images[e.image][cell];
    // Alpha takes precedence over tint, and each mode is reset after its draw.
    if (e.alpha != 255) {
      SetBlendMode(1, e.alpha);
      DrawImageAtF64(handle, sx, sy);
      SetBlendMode(0, 0);
    } else if (e.tint_r != 255 || e.tint_g != 255 || e.tint_b != 255) {
      SetDrawBrightness(e.tint_r, e.tint_g, e.tint_b);
      DrawImageAtF64(handle, sx, sy);
      SetDrawBrightness(255, 255, 255);
    } else {
      DrawImageAtF64(handle, sx, sy);
    }
  }
}
