// Body contact, shots against the heroine, the defeat rule and the reward of
// a won boss fight.
#include <cstring>
#include <vector>

#include "combat_fixture.h"

using CombatContact = CombatTest;

namespace {

// The heroine stands at (400, 400): hit box 402..413 x 404..416 (hw 5, hh 6).
struct BumpCase {
  const char* name;
  double ex, ey;      // enemy sprite position (hit box x+1..x+15, y+1..y+15)
  int enemy_dir, contact;
  int player_dir, moved;
  double came_from_x;  // prev_x
  double pdx, pdy, edx, edy;  // resulting moves
  int player_loss, enemy_loss;
  const char* sounds;  // effects requested, of 6, 7 and 8
};

const BumpCase kBumps[] = {
    // standing still: the enemy strikes along its facing, she is pushed 8, it recoils 4
    {"standing, enemy from the left", 390, 400, 3, 0, 1, 0, 400, 8, 0, -4, 0, 20, 0, "6"},
    {"standing, enemy from above", 400, 390, 1, 0, 0, 0, 400, 0, 8, 0, -4, 20, 0, "6"},
    // walking up into an enemy above that faces left: a clean strike
    {"clean strike up", 400, 390, 2, 0, 0, 1, 400, 0, 4, 0, -8, 0, 45, "7"},
    // walking up into an enemy above that faces down: head-on
    {"head-on", 400, 390, 1, 0, 0, 1, 400, 0, 8, 0, -8, 20, 45, "67"},
    // a guarding enemy struck cleanly: no damage, the knock-back still applies
    {"guarding", 400, 390, 2, 1, 0, 1, 400, 0, 4, 0, -8, 0, 0, "8"},
    // corner: up-left of her while she walks left
    {"corner, moving left", 390, 390, 1, 0, 2, 1, 401, 4, 0, -8, 0, 0, 45, "7"},
    // corner while walking up: she strikes along her facing
    {"corner, moving up", 390, 390, 3, 0, 0, 1, 400, 0, 4, 0, -8, 0, 45, "7"},
    // walking left into an enemy on her left that faces up
    {"strike left", 390, 400, 0, 0, 2, 1, 401, 4, 0, -8, 0, 0, 45, "7"},
    // walking right with an enemy on her left: careless, the enemy strikes
    {"careless", 390, 400, 1, 0, 3, 1, 399, 0, 8, 0, -4, 20, 0, "6"},
};

}  // namespace

TEST_F(CombatContact, BumpCases) {
  for (const BumpCase& c : kBumps) {
    SCOPED_TRACE(c.name);
    SetUp();
    EnemyRecord& e = PutEnemy(0, c.ex, c.ey, 99, c.enemy_dir);
    e.contact = c.contact;
    GameState.dir = c.player_dir;
    GameState.moved = c.moved;
    GameState.prev_x = c.came_from_x;
    GameState.idle_count = 50;
    double l, r, t, b;
    PlayerBox(&l, &r, &t, &b);
    ASSERT_EQ(BumpEnemy(0, l, r, t, b), 11);
    EXPECT_EQ(GameState.x, 400 + c.pdx);
    EXPECT_EQ(GameState.y, 400 + c.pdy);
    EXPECT_EQ(e.x, c.ex + c.edx);
    EXPECT_EQ(e.y, c.ey + c.edy);
    EXPECT_EQ(GameState.hp, 1000 - c.player_loss);
    EXPECT_EQ(e.hp, 100 - c.enemy_loss);
    for (int s : {6, 7, 8}) {
      EXPECT_EQ(sound_request[s], std::strchr(c.sounds, '0' + s) != nullptr) << s;
    }
    EXPECT_EQ(GameState.idle_count, 0);
    EXPECT_EQ(GameState.target_hp, e.hp);
    EXPECT_EQ(GameState.target_max_hp, 100);
    EXPECT_EQ(GameState.target_bar_timer, 240);
  }
}

TEST_F(CombatContact, NoBumpWithoutOverlapOrBody) {
  double l, r, t, b;
  PlayerBox(&l, &r, &t, &b);
  PutEnemy(0, 400, 388);  // box bottom 403 stays above her top 404
  EXPECT_EQ(BumpEnemy(0, l, r, t, b), 0);
  EnemyRecord& e = PutEnemy(0, 400, 390);
  e.contact = 2;
  EXPECT_EQ(BumpEnemy(0, l, r, t, b), 0);
  EXPECT_EQ(BumpEnemy(-1, l, r, t, b), 0);
  EXPECT_EQ(BumpEnemy(100, l, r, t, b), 0);
  EXPECT_EQ(GameState.hp, 1000);
}

TEST_F(CombatContact, KnockBackIntoAWallKeepsTheBodyButDamageApplies) {
  EnemyRecord& e = PutEnemy(0, 400, 390, 99, 2);
  for (int cx = 40; cx <= 60; ++cx) SetWall(cx, 47);  // 8 up puts its top at 383, row 47
  GameState.dir = 0;
  GameState.moved = 1;
  double l, r, t, b;
  PlayerBox(&l, &r, &t, &b);
  EXPECT_EQ(BumpEnemy(0, l, r, t, b), 11);
  EXPECT_EQ(e.y, 390);
  EXPECT_EQ(e.hp, 55);
  EXPECT_EQ(GameState.y, 404);

  // The heroine thrown into a wall keeps her place too.
  SetUp();
  PutEnemy(0, 390, 400, 99, 3);
  for (int cy = 40; cy <= 60; ++cy) SetWall(52, cy);  // her right edge 413 + 8 = 421 -> 52
  PlayerBox(&l, &r, &t, &b);
  EXPECT_EQ(BumpEnemy(0, l, r, t, b), 11);
  EXPECT_EQ(GameState.x, 400);
  EXPECT_EQ(GameState.hp, 980);
}

TEST_F(CombatContact, WeakBlowsDoNoDamage) {
  EnemyRecord& e = PutEnemy(0, 390, 400, 99, 3);
  e.attack = 5;  // against defence 10
  double l, r, t, b;
  PlayerBox(&l, &r, &t, &b);
  BumpEnemy(0, l, r, t, b);
  EXPECT_EQ(GameState.hp, 1000);
  EXPECT_EQ(sound_request[8], 1);
  EXPECT_EQ(sound_request[6], 0);
}

TEST_F(CombatContact, ShotDamage) {
  struct Case {
    int damage, held, loss, sound;
  } cases[] = {
      {10, 0, 0, 8}, {10, 24, 1, 6}, {30, 0, 20, 6}, {30, 24, 1, 6}, {5, 24, 0, 8}, {5, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " held " << c.held);
    SetUp();
    GameState.held_item = c.held;
    GameState.idle_count = 9;
    FireAimed(0, 408, 410, 0, c.damage);
    double l, r, t, b;
    PlayerBox(&l, &r, &t, &b);
    EXPECT_EQ(ShotHitsPlayer(0, l, r, t, b), 11);
    EXPECT_EQ(GameState.hp, 1000 - c.loss);
    EXPECT_EQ(sound_request[c.sound], 1);
    EXPECT_EQ(GameState.idle_count, 0);
  }
}

TEST_F(CombatContact, PiercingShotsStayAndHitAgain) {
  double l, r, t, b;
  PlayerBox(&l, &r, &t, &b);
  FireAimed(0, 408, 410, 0, 30);          // slot 0, small: removed by the hit
  FireBigRing16(0, 408, 410, 0, 30);      // slots 1..16, pierce
  EXPECT_EQ(ShotHitsPlayer(0, l, r, t, b), 11);
  EXPECT_EQ(ShotTable[0].active, 0);
  EXPECT_EQ(ShotHitsPlayer(1, l, r, t, b), 11);
  EXPECT_EQ(ShotTable[1].active, 1);
  EXPECT_EQ(ShotHitsPlayer(1, l, r, t, b), 11);
  EXPECT_EQ(GameState.hp, 1000 - 60);
  // Out of reach: not handled.
  FireAimed(0, 100, 100, 0, 30);
  EXPECT_EQ(ShotHitsPlayer(0, l, r, t, b), 0);
  EXPECT_EQ(ShotHitsPlayer(SHOT_SLOTS, l, r, t, b), 0);
}

TEST_F(CombatContact, DefeatRewards) {
  struct Case {
    int exp, level, gained, gold;
  } cases[] = {{5, 7, 0, 5}, {20, 7, 13, 20}, {7, 7, 0, 7}, {0, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    SetUp();
    GameState.level = c.level;
    GameState.exp = 100;
    GameState.gold = 50;
    EnemyRecord& e = PutEnemy(0, 300, 300);
    e.exp = c.exp;
    e.hp = -4;
    UpdateEnemies();
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(e.dying, 1);
    EXPECT_EQ(GameState.exp, 100 + c.gained);
    EXPECT_EQ(GameState.gold, 50 + c.gold);
    EXPECT_EQ(sound_request[9], 1);
    EXPECT_EQ(func_state, 200);
  }
}

TEST_F(CombatContact, BossFallsAndTheFightEnds) {
  EnemyRecord& e = PutEnemy(4, 300, 300);
  e.boss = 3;
  e.hp = 0;
  GameState.exp = 10;
  UpdateEnemies();
  EXPECT_EQ(func_state, 240);
  EXPECT_EQ(sound_request[12], 1);
  EXPECT_EQ(e.dying, 0);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(GameState.exp, 10);  // paid when the fight is won
}

TEST_F(CombatContact, LookAlikesEndTheFightOnlyWhenAllAreDown) {
  for (int boss : {5, 11}) {
    SCOPED_TRACE(boss);
    SetUp();
    for (int i = 0; i < 4; ++i) PutEnemy(i, 100 + 20 * i, 300).boss = boss;
    PutEnemy(34, 500, 300);  // outside slots 0..33: not counted
    GameState.exp = 10;
    GameState.gold = 10;
    for (int i = 0; i < 3; ++i) {
      EnemyTable[i].hp = 0;
      DefeatEnemy(i);
      EXPECT_EQ(EnemyTable[i].dying, 1);
      EXPECT_EQ(func_state, 200);
    }
    EXPECT_EQ(sound_request[9], 1);
    EXPECT_EQ(GameState.exp, 10);
    EXPECT_EQ(GameState.gold, 10);
    EnemyTable[3].hp = 0;
    DefeatEnemy(3);
    EXPECT_EQ(func_state, 240);
    EXPECT_EQ(sound_request[12], 1);
  }
}

TEST_F(CombatContact, TrueBossWithTheGlassesEndsAtOnce) {
  PutEnemy(0, 100, 300).boss = 5;
  for (int i = 1; i <= 33; ++i) {
    EnemyRecord& e = PutEnemy(i, 100 + i, 300);
    e.boss = 5;
    e.active = 0;
    e.hp = 0;
  }
  EnemyTable[0].hp = -10;
  UpdateEnemies();
  EXPECT_EQ(func_state, 240);
}

TEST_F(CombatContact, WinningPaysAndClearsTheTables) {
  GameState.boss_id = 99;  // no such boss: no flag, no cells
  GameState.boss_slot = 2;
  GameState.boss_exp = 300;
  GameState.level = 20;
  GameState.exp = 5;
  GameState.gold = 40;
  GameState.event_lock = 1;
  saved_music = 7;
  PutEnemy(2, 100, 100);
  FireRing8(2, 100, 100, 1, 1);
  MapCell* cell = CellAt(3, 14);
  cell->wall = 1;
  WinBossFight();
  EXPECT_EQ(GameState.exp, 285);
  EXPECT_EQ(GameState.gold, 40);
  EXPECT_EQ(GameState.event_lock, 0);
  EXPECT_EQ(music_request, 7);
  EXPECT_EQ(ActiveShots(), 0);
  EXPECT_EQ(EnemyTable[2].active, 0);
  EXPECT_EQ(EnemyTable[2].image, 0);
  EXPECT_EQ(cell->wall, 1);
  for (int f = 0; f < 256; ++f) EXPECT_EQ(GameState.story_flags[f], 0);

  // A stale slot number from a damaged save does not index outside the table.
  GameState.boss_slot = 5000;
  GameState.boss_exp = 1;
  WinBossFight();
}

TEST_F(CombatContact, BossGatesOpen) {
  // Cells sampled at the ends of each range: 1 opened (wall 0, tile 1),
  // 0 retiled (tile 1, wall kept), -1 untouched.
  struct Cell {
    int cx, cy, state;
  };
  struct Case {
    int boss;
    std::vector<Cell> cells;
  } cases[] = {
      {1, {{22, 1, 1}, {25, 48, 1}, {22, 0, 0}, {25, 49, 0}, {26, 1, -1}, {22, 2, -1}}},
      {2, {{16, 1, 1}, {19, 20, 1}, {16, 0, 0}, {19, 21, 0}, {20, 20, -1}}},
      {3, {{3, 14, 1}, {3, 17, 1}, {2, 14, 0}, {2, 17, 0}, {3, 18, -1}, {4, 14, -1}}},
      {4, {{6, 73, 1}, {9, 73, 1}, {23, 29, 1}, {26, 29, 1}, {6, 72, -1}}},
      {5, {{90, 95, 1}, {90, 98, 1}, {20, 41, 1}, {23, 41, 1}, {90, 99, -1}}},
      {6, {{32, 17, 1}, {35, 60, 1}, {36, 17, -1}}},
      {7, {{23, 39, 1}, {26, 39, 1}, {27, 39, -1}}},
      {8, {{111, 30, 1}, {111, 33, 1}, {266, 13, 1}, {269, 13, 1}, {110, 30, 0}, {269, 12, 0},
           {112, 30, -1}}},
      {9, {{33, 14, 1}, {36, 55, 1}, {33, 13, 0}, {36, 56, 0}, {37, 14, -1}}},
      {10, {{16, 294, 1}, {19, 273, 1}, {16, 295, 0}, {19, 272, 0}, {16, 296, -1}}},
      {11, {{90, 95, 1}, {23, 41, 1}}},
      {12, {{32, 17, 1}, {35, 60, 1}}},
      {13, {{23, 39, 1}, {26, 39, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss);
    SetUp();
    for (MapCell& m : MapGrid) {
      m.wall = 1;
      m.tile = 29;
    }
    GameState.boss_id = c.boss;
    GameState.boss_slot = 0;
    WinBossFight();
    for (int f = 11; f <= 23; ++f) EXPECT_EQ(GameState.story_flags[f], f == 10 + c.boss) << f;
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE(testing::Message() << cell.cx << "," << cell.cy);
      const MapCell* m = CellAt(cell.cx, cell.cy);
      EXPECT_EQ(m->tile, cell.state >= 0 ? 1 : 29);
      EXPECT_EQ(m->wall, cell.state == 1 ? 0 : 1);
    }
    EXPECT_EQ(EventTable[2].active, c.boss == 7 || c.boss == 13);
  }
}
