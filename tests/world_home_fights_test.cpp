// The home side's fights, each played from the level and equipment a player
// has when she arrives, by two fighters: the perfect one of tests/route.h,
// which reads every enemy's record in the frame it acts, and the one of
// tests/route_person.h, which sees the screen a reaction time late, holds
// every direction it chooses for a while and knows only what the game's
// hints tell. A fight is fair when the person wins it without dying and the
// perfect fighter ends a boss fight with at least half of its HP.
//
// Every fight prints one line of figures, for gathering:
//   fight <name> <fighter> round <seed>: hp <left>/<max> (lowest <hp>), <n> frames, <d> deaths,
//     won|not won; <what hurt her, times/HP>
//
// The arrivals are written into GameState directly (level, experience,
// equipment) after a new game is put on the landing cell of the warp a player
// comes in by; each case says which arrival it stands for, with the figures
// of docs/world-plan.md, section 4. The level's numbers come from the level
// table, so they follow the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "media/core.h"
#include "route.h"
#include "route_person.h"
#include "shell/frame_loop.h"
#include "story/events.h"
#include "story/items.h"

namespace {

// What a player has with her when she comes in.
struct Arrival {
  int progress;
  int level;
  int weapon;     // 0 素手, 1 グローブ, 2 鉄の棒
  int clothes;    // 0 おしゃれ着, 1 重ね着, 2 オーバーオール
  int accessory;  // 0 ピンキーリング, 1 イヤリング, 2 ネックレス
};

// The rounds each fight is played: the random numbers (the enemies' turns,
// shots and returns) start from seed 1, 2, ... HOSHI_FIGHT_ROUNDS sets how
// many, for gathering figures.
std::vector<int> Rounds() {
  int n = 2;
  if (const char* env = std::getenv("HOSHI_FIGHT_ROUNDS")) n = std::max(1, std::atoi(env));
  std::vector<int> seeds;
  for (int i = 1; i <= n; ++i) seeds.push_back(i);
  return seeds;
}

// A new game put where warp `slot` of map `from` lands, with `a`'s progress,
// level and equipment and full HP; the random numbers start from `seed`.
void ArriveBy(int from, int slot, const Arrival& a, int seed) {
  ASSERT_TRUE(BootGame(RepoData()));
  StartOnMap(from, 0, 0);
  const EventRecord warp = EventTable[slot];
  ASSERT_EQ(warp.kind, 1) << "map " << from << " slot " << slot << " is not a warp";
  StartOnMap(warp.dest_map, warp.dest_x * 8.0, warp.dest_y * 8.0);
  progress() = a.progress;
  GameState.story_flags[101] = a.progress >= 5;  // the rock of map 15: the hammer breaks it at once
  GameState.level = a.level;
  GameState.exp = LevelValue(1, a.level - 1);
  GameState.next_exp = LevelValue(1, a.level);
  GameState.max_hp = LevelValue(2, a.level);
  GameState.hp = GameState.hp_prev = GameState.hp_shown = GameState.max_hp;
  GameState.base_attack = LevelValue(3, a.level);
  GameState.base_defence = LevelValue(4, a.level);
  GameState.weapon_owned[a.weapon] = 1;
  GameState.clothes_owned[a.clothes] = 1;
  GameState.accessory_owned[a.accessory] = 1;
  GameState.weapon = a.weapon;
  GameState.clothes = a.clothes;
  GameState.accessory = a.accessory;
  RecomputeEquipStats();
  // The map as it stands at this progress.
  LoadMap(GameState.map_id);
  LoadEnemies(GameState.map_id);
  media::SeedRandom(static_cast<uint32_t>(seed));
}

struct Figures {
  int hp = 0, low = 0, max_hp = 0, frames = 0, deaths = 0;
  bool won = false;
};

void Print(const char* fight, int seed, const route::Player& p, const Figures& f) {
  std::printf("fight %-8s %-7s round %d: hp %3d/%3d (lowest %3d), %5d frames, %d deaths, %s; %s\n", fight,
              p.fighter->Name(), seed, f.hp, f.max_hp, f.low, f.frames, f.deaths, f.won ? "won" : "not won",
              p.hurt.Text().c_str());
}

// Plays `play` and takes its figures.
Figures Play(route::Player& p, const std::function<bool()>& play) {
  const int start = p.frames;
  p.low = GameState.hp;
  p.hurt = route::HurtLog{};
  Figures f;
  f.won = play();
  f.low = p.low < 0 ? 0 : p.low;
  f.deaths = p.Dead() ? 1 : 0;
  f.hp = GameState.hp < 0 ? 0 : GameState.hp;
  f.max_hp = GameState.max_hp;
  f.frames = p.frames - start;
  return f;
}

enum class Who { PERFECT, PERSON };
void PrintTo(Who w, std::ostream* os) { *os << (w == Who::PERSON ? "person" : "perfect"); }

struct Fighters {
  route::PersonFighter person;
  route::Player p;
  explicit Fighters(Who who) {
    if (who == Who::PERSON) p.fighter = &person;
  }
};

// ---- ordinary enemies --------------------------------------------------------------

struct MapFight {
  const char* name;
  int from, slot;  // the warp she comes in by
  Arrival arrival;
};

// Map 1 at level 1 with the starting equipment (120/115, 40 HP).
// Map 2 at level 3 with the 重ね着 (126/124): the level that clearing map 1
//   gives (3 slimes and 2 rats, about 53 experience), with the clothes the
//   tailor of the neighbouring village gives on the way.
// Map 15 at level 5 with the グローブ and the 重ね着 (137/129): boss 1 at
//   level 4 pays 146 experience, which lands a player at level 5; the
//   blacksmith of the dog village gives the glove, its head the hammer, so
//   the rock that halves the map is gone.
const MapFight kMapFights[] = {
    {"map1", 0, 0, {1, 1, 0, 0, 0}},
    {"map2", 1, 2, {4, 3, 0, 1, 0}},
    {"map15", 14, 1, {5, 5, 1, 1, 0}},
};

void PrintTo(const MapFight& c, std::ostream* os) { *os << c.name; }

class WorldHomeMapFights : public ::testing::TestWithParam<std::tuple<MapFight, int>> {};

TEST_P(WorldHomeMapFights, ThePersonClearsTheMapWithoutDying) {
  const MapFight& c = std::get<0>(GetParam());
  const int seed = std::get<1>(GetParam());
  ArriveBy(c.from, c.slot, c.arrival, seed);
  if (HasFatalFailure()) return;
  Fighters who(Who::PERSON);
  route::Player& p = who.p;
  const Figures f = Play(p, [&] { return p.ClearMap(20000); });
  Print(c.name, seed, p, f);
  EXPECT_EQ(f.deaths, 0) << p.log;
  EXPECT_TRUE(f.won) << p.log;
}

INSTANTIATE_TEST_SUITE_P(Home, WorldHomeMapFights,
                         ::testing::Combine(::testing::ValuesIn(kMapFights), ::testing::ValuesIn(Rounds())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_round" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The caves in the order a player goes through them, from the cave mouth of
// map 15 at level 6 with the グローブ and the 重ね着 (140/132), picking up
// the オーバーオール (109), the イヤリング (114) and the 鉄の棒 (124) on the
// way, drinking from each spring once its cave is clear (HP does not come
// back by standing in a cave). Each cave prints its own line.
class WorldHomeCaveFights : public ::testing::TestWithParam<int> {};

TEST_P(WorldHomeCaveFights, ThePersonClearsEveryCaveWithoutDying) {
  const int seed = GetParam();
  ArriveBy(15, 3, {5, 6, 1, 1, 0}, seed);
  if (HasFatalFailure()) return;
  Fighters who(Who::PERSON);
  route::Player& p = who.p;
  struct Cave {
    const char* name;
    int map;
    std::function<bool()> after;  // chests, springs, the door, and on
  };
  const std::vector<Cave> caves = {
      {"cave104", 104, [&] { return p.Touch(1) && p.Touch(2) && p.Go({3}); }},
      {"cave106", 106, [&] { return p.Touch(3) && p.Go({1}); }},
      {"cave109", 109, [&] { return p.Touch(1) && p.Equip(1, 2) && p.Go({2}); }},
      {"cave114", 114, [&] { return p.Touch(2) && p.Equip(2, 1) && p.Touch(3) && p.Go({1}); }},
      {"cave118", 118, [&] { return p.Touch(2) && p.Go({1}); }},
      {"cave119", 119, [&] { return p.Hold(3) && p.Touch(2) && p.Go({1}); }},
      {"cave124", 124, [&] { return p.Touch(1) && p.Equip(0, 2); }},
  };
  for (const Cave& c : caves) {
    ASSERT_EQ(GameState.map_id, c.map) << p.log;
    const Figures f = Play(p, [&] { return p.ClearMap(20000); });
    Print(c.name, seed, p, f);
    EXPECT_EQ(f.deaths, 0) << c.name << ": " << p.log;
    if (f.deaths) return;
    ASSERT_TRUE(f.won) << c.name << " not cleared: " << p.log;
    ASSERT_TRUE(c.after()) << c.name << ": " << p.log;
  }
}

INSTANTIATE_TEST_SUITE_P(Home, WorldHomeCaveFights, ::testing::ValuesIn(Rounds()),
                         [](const auto& info) { return "round" + std::to_string(info.param); });

// ---- bosses --------------------------------------------------------------------------

struct BossFight {
  const char* name;
  int from, slot;  // the warp she comes in by
  int strip;       // the event slot that starts the fight
  int flag;        // the story flag the win sets
  Arrival arrival;
};

// Boss 1 at level 4 with the 重ね着 (129/126, 56 HP).
// Boss 2 at level 7 with the 鉄の棒, the オーバーオール and the イヤリング
//   (148/140, 72 HP): the lower end of the caves' levels, with all their gear.
// Boss 3 at level 9 with the 鉄の棒, the オーバーオール and the イヤリング
//   still worn (154/145, 83 HP): where the play-through arrives; the ネックレス
//   that メイ gives at home makes it easier.
const BossFight kBossFights[] = {
    {"boss1", 2, 1, 2, 11, {4, 4, 0, 1, 0}},
    {"boss2", 124, 2, 2, 12, {5, 7, 2, 2, 1}},
    {"boss3", 15, 1, 5, 13, {100, 9, 2, 2, 1}},
};

void PrintTo(const BossFight& c, std::ostream* os) { *os << c.name; }

class WorldHomeBossFights : public ::testing::TestWithParam<std::tuple<BossFight, Who, int>> {};

TEST_P(WorldHomeBossFights, FairToBothFighters) {
  const BossFight& c = std::get<0>(GetParam());
  const Who fighter = std::get<1>(GetParam());
  const int seed = std::get<2>(GetParam());
  ArriveBy(c.from, c.slot, c.arrival, seed);
  if (HasFatalFailure()) return;
  Fighters who(fighter);
  route::Player& p = who.p;
  ASSERT_TRUE(p.Touch(c.strip)) << p.log;
  ASSERT_EQ(GameState.event_lock, 1) << "the fight did not start";
  const int boss = GameState.boss_slot;
  const Figures f = Play(p, [&] {
    return p.Fight(boss, [&] { return GameState.story_flags[c.flag] == 1; }, 30000);
  });
  Print(c.name, seed, p, f);
  if (!f.won) std::printf("  the boss has %d of %d HP left\n", EnemyTable[boss].hp, EnemyTable[boss].max_hp);
  EXPECT_TRUE(f.won) << p.log;
  if (fighter == Who::PERSON) {
    EXPECT_EQ(f.deaths, 0) << p.log;
  } else {
    EXPECT_GE(f.hp * 2, f.max_hp) << "the perfect fighter ends with " << f.hp << " of " << f.max_hp << " HP";
  }
}

INSTANTIATE_TEST_SUITE_P(Home, WorldHomeBossFights,
                         ::testing::Combine(::testing::ValuesIn(kBossFights),
                                            ::testing::Values(Who::PERFECT, Who::PERSON),
                                            ::testing::ValuesIn(Rounds())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Who::PERSON ? "_person" : "_perfect") + "_round" +
                                  std::to_string(std::get<2>(info.param));
                         });

}  // namespace
