// The heroine and the story's progress in one record, the level table, and
// the per-frame update of her statistics.
#pragma once

#include <cstddef>
#include <cstdint>

// Saved whole as the first block of savedata.sav: the layout is fixed.
struct GameStateRecord {
  double x;                     // 0    left edge of the sprite, map pixels
  double y;                     // 8    top edge
  double reserved16;            // 16
  double reserved24;            // 24
  int32_t width;                // 32
  int32_t height;               // 36
  int32_t hit_x;                // 40
  int32_t hit_y;                // 44
  int32_t hit_w;                // 48
  int32_t hit_h;                // 52
  int32_t visible;              // 56
  int32_t walk_count;           // 60
  int32_t frame;                // 64
  int32_t dir;                  // 68   0 up, 1 down, 2 left, 3 right
  int32_t moved;                // 72
  int32_t idle_count;           // 76
  int32_t dead;                 // 80
  int32_t hp;                   // 84
  int32_t max_hp;               // 88
  int32_t hp_prev;              // 92
  int32_t hp_shown;             // 96
  int32_t hp_shown_delay;       // 100
  int32_t level;                // 104
  int32_t exp;                  // 108
  int32_t next_exp;             // 112
  int32_t base_attack;          // 116
  int32_t attack;               // 120
  int32_t base_defence;         // 124
  int32_t defence;              // 128
  int32_t gold;                 // 132
  int32_t weapon_owned[10];     // 136
  int32_t weapon;               // 176
  int32_t clothes_owned[10];    // 180
  int32_t clothes;              // 220
  int32_t accessory_owned[10];  // 224
  int32_t accessory;            // 264
  int32_t item_owned[100];      // 268
  int32_t held_item;            // 668
  int32_t target_hp;            // 672
  int32_t target_max_hp;        // 676
  int32_t target_bar_timer;     // 680
  int32_t event_lock;           // 684
  int32_t boss_id;              // 688
  int32_t boss_slot;            // 692
  int32_t boss_exp;             // 696
  int32_t story_flags[256];     // 700  flag 0 is progress
  int32_t reserved1724;         // 1724
  int32_t map_id;               // 1728
  int32_t reserved1732;         // 1732
  double prev_x;                // 1736
  double prev_y;                // 1744
};
static_assert(sizeof(GameStateRecord) == 1752, "GameState is 1752 bytes in the save file");
static_assert(offsetof(GameStateRecord, width) == 32);
static_assert(offsetof(GameStateRecord, hp) == 84);
static_assert(offsetof(GameStateRecord, gold) == 132);
static_assert(offsetof(GameStateRecord, weapon) == 176);
static_assert(offsetof(GameStateRecord, clothes_owned) == 180);
static_assert(offsetof(GameStateRecord, accessory) == 264);
static_assert(offsetof(GameStateRecord, item_owned) == 268);
static_assert(offsetof(GameStateRecord, held_item) == 668);
static_assert(offsetof(GameStateRecord, boss_exp) == 696);
static_assert(offsetof(GameStateRecord, story_flags) == 700);
static_assert(offsetof(GameStateRecord, map_id) == 1728);
static_assert(offsetof(GameStateRecord, prev_x) == 1736);
static_assert(offsetof(GameStateRecord, prev_y) == 1744);

extern GameStateRecord GameState;

// An amount read from a data file or the save (hit points, experience, gold,
// attack, defence, timers) far beyond any play stops at this bound, so that
// sums of two amounts and counters stepped by one stay inside an i32.
constexpr int32_t AMOUNT_BOUND = 1000000;
inline int32_t ClampAmount(int32_t v) {
  return v > AMOUNT_BOUND ? AMOUNT_BOUND : v < -AMOUNT_BOUND ? -AMOUNT_BOUND : v;
}

// Story flag indices with names of their own.
enum {
  FLAG_PROGRESS = 0,
  FLAG_MEMORY_PROGRESS = 1,
};
inline int32_t& progress() { return GameState.story_flags[FLAG_PROGRESS]; }

// Levels 0..99 by row; columns 0..4 (0 unused, 1 next_exp, 2 max_hp,
// 3 base_attack, 4 base_defence).
struct LevelTableRecord {
  int32_t column[5][100];
  int32_t last_row;  // index of the last complete row read; -1 none
};
extern LevelTableRecord LevelTable;

// Value of a column at a level; levels outside 0..99 read as 0.
int32_t LevelValue(int column, int level);

void LoadLevelTable();
void UpdatePlayerStats();
