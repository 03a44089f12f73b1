// The enemy table, its placement file, the completion of a record and the
// drawing of enemies.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int ENEMY_SLOTS = 100;
constexpr int ENEMY_IMAGE_COUNT = 62;

// Saved whole in savedata.sav: the layout is fixed.
struct EnemyRecord {
  int32_t number;        // 0    col 0
  int32_t motion;        // 4    col 1
  int32_t image;         // 8    col 2
  int32_t pad12;         // 12
  double x;              // 16   col 3 (cells)
  double y;              // 24   col 4 (cells)
  double reserved1;      // 32
  double reserved2;      // 40
  double home_x;         // 48
  double home_y;         // 56
  int32_t width;         // 64   col 5
  int32_t height;        // 68   col 6
  int32_t hit_x;         // 72   col 7
  int32_t hit_y;         // 76   col 8
  int32_t hit_w;         // 80   col 9
  int32_t hit_h;         // 84   col 10
  double speed;          // 88   col 11 (tenths)
  double angle;          // 96
  int32_t dir;           // 104  col 12
  int32_t active;        // 108
  double walk_phase;     // 112
  int32_t walking;       // 120
  int32_t frame;         // 124
  int32_t fixed_frame;   // 128  999 = none
  int32_t behaviour;     // 132  col 14
  int32_t visible;       // 136  col 13
  int32_t dying;         // 140
  int32_t param[10];     // 144  cols 21..30
  double vx;             // 184
  double vy;             // 192
  int32_t ghost;         // 200  col 19
  int32_t contact;       // 204  0 normal, 1 guarding, 2 no body contact
  int32_t tint_r;        // 208
  int32_t tint_g;        // 212
  int32_t tint_b;        // 216
  int32_t alpha;         // 220
  int32_t boss;          // 224  col 20
  int32_t hp;            // 228  col 15
  int32_t max_hp;        // 232
  int32_t attack;        // 236  col 16
  int32_t defence;       // 240  col 17
  int32_t exp;           // 244  col 18
};
static_assert(sizeof(EnemyRecord) == 248, "EnemyRecord is 248 bytes in the save file");
static_assert(offsetof(EnemyRecord, x) == 16);
static_assert(offsetof(EnemyRecord, home_x) == 48);
static_assert(offsetof(EnemyRecord, width) == 64);
static_assert(offsetof(EnemyRecord, speed) == 88);
static_assert(offsetof(EnemyRecord, dir) == 104);
static_assert(offsetof(EnemyRecord, walk_phase) == 112);
static_assert(offsetof(EnemyRecord, param) == 144);
static_assert(offsetof(EnemyRecord, vx) == 184);
static_assert(offsetof(EnemyRecord, ghost) == 200);
static_assert(offsetof(EnemyRecord, alpha) == 220);
static_assert(offsetof(EnemyRecord, boss) == 224);
static_assert(offsetof(EnemyRecord, exp) == 244);

extern EnemyRecord EnemyTable[ENEMY_SLOTS];

// dir * 3, the standing cell of a facing, without overflow for any stored dir.
inline int32_t StandingCell(int32_t dir) {
  int64_t cell = int64_t(dir) * 3;
  return cell > INT32_MAX ? INT32_MAX : cell < INT32_MIN ? INT32_MIN : int32_t(cell);
}

void LoadEnemies(int map_id);
void FinishEnemySpawn(int slot);
void DrawEnemies();
