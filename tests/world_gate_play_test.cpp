// The human side's second stretch played through on the headless host with
// button presses only, on both branches, from the checkpoints the first
// stretch keeps (the head of the first village at progress 131): east along
// the long road to the keeper of the pass and back to the head for his word,
// past the keeper to the second village, the memorial stone's pendant and
// the head's request, and the gatekeeper, who sends her
//   - without the 暗黒の杖 (orb_red): back to the first village, which is at
//     night now, to its hidden scene and the gate key at the star shrine;
//   - with it (orb_crimson): to the old gatekeeper for the compass, through
//     the lost forest into the trial cave, past its two locked doors to boss
//     9 and the statue of the trial, and back to him for the gate key;
// and then through the gate, which shuts behind her (progress 200). Each
// branch ends in a checkpoint save that the next stretch starts from
// (gate_red, gate_crimson); every save is continued from the title at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "field/player_state.h"
#include "harness.h"
#include "route.h"
#include "shell/frame_loop.h"
#include "story/events.h"
#include "world_play.h"

using route::Player;
using namespace world_play;

namespace {

void Figures(const char* where) {
  std::printf("[ figures  ] %s: level %d, attack %d, defence %d, hp %d of %d\n", where, GameState.level,
              GameState.attack, GameState.defence, GameState.hp, GameState.max_hp);
}

// Out of the first village by its road east: the watchman moves the
// barricade aside when she walks up to it.
void EastOutOfTheVillage(Player& p) {
  ASSERT_EQ(GameState.map_id, 201);
  ASSERT_TRUE(p.Touch(10)) << p.log;
  EXPECT_EQ(EventTable[10].active, 0);
  EXPECT_EQ(EventTable[11].active, 0);
  ASSERT_TRUE(p.Go({14})) << p.log;
  ASSERT_EQ(GameState.map_id, 22);
}

// Boss 9 never moves; its bats stay on their island in the lava. It faces
// west, down the causeway, so a blow level with its face is a head-on clash.
// She walks out along the causeway's upper row, one row above its body, and
// strikes its shoulder (a corner touch, a clean blow whichever way it faces)
// again and again until it falls.
bool FightSummoner(Player& p, int slot) {
  const EnemyRecord& e = EnemyTable[slot];
  const route::Place shoulder{static_cast<int>(e.x / 8) - 2, static_cast<int>(e.y / 8) - 1};
  auto won = [] { return GameState.story_flags[19] == 1 && func_state == SCENE_FIELD_PLAY; };
  for (int round = 0; round < 40; ++round) {
    if (won()) return true;
    // Onto the shoulder's row, cell by cell.
    route::Place next{-1, -1};
    for (int i = 0; i < 3000 && !won(); ++i) {
      if (p.Dead()) return p.Fail("she died fighting the summoner");
      const double x = GameState.x, y = GameState.y;
      if (func_state != SCENE_FIELD_PLAY || (x == shoulder.cx * 8.0 && y == shoulder.cy * 8.0)) break;
      if (next.cx < 0 || (x == next.cx * 8.0 && y == next.cy * 8.0)) {
        const route::Place here{static_cast<int>(std::lround(x / 8)), static_cast<int>(std::lround(y / 8))};
        const auto path = route::FindPathTo(route::LiveGrid(), here, shoulder, {});
        if (path.empty()) return p.Fail("no way to the summoner's shoulder");
        const bool aligned = x == here.cx * 8.0 && y == here.cy * 8.0;
        next = (aligned && path.size() > 1) ? path[1] : here;
      }
      p.Frame(route::KeyOf(route::Steer(x, y, next)));
    }
    // Strike: walk east into it; each blow throws her back 4 px.
    for (int i = 0; i < 120 && !won(); ++i) {
      if (p.Dead()) return p.Fail("she died fighting the summoner");
      if (func_state != SCENE_FIELD_PLAY) {
        p.Frame(0);
        continue;
      }
      if (GameState.y != shoulder.cy * 8.0) break;  // pushed off her row
      p.Frame(KEY_RIGHT);
    }
  }
  return won() || p.Fail("the summoner fight did not end");
}

// From the head of the first village (301) at progress 131 to the
// gatekeeper's word (progress 150 or 160).
void ToTheGatekeeper(Player& p, std::vector<Checkpoint>& saves, const char* branch) {
  ASSERT_EQ(GameState.map_id, 301);
  ASSERT_EQ(progress(), 131);

  // The keeper stops her.
  ASSERT_TRUE(p.Go({0})) << p.log;
  EastOutOfTheVillage(p);
  if (::testing::Test::HasFatalFailure()) return;
  Figures("arrival on 22");
  Save(saves, std::string("long_road_") + branch);
  p.Hunt(2);
  p.Rest();
  ASSERT_TRUE(p.Touch(8)) << p.log;
  ASSERT_EQ(progress(), 132) << p.log;
  Save(saves, std::string("keeper_") + branch);
  ASSERT_TRUE(p.Touch(8)) << p.log;  // the waiting words
  ASSERT_EQ(progress(), 132);

  // Back to the head for his word, and east again.
  ASSERT_TRUE(p.Go({0, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 301);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 133) << p.log;
  ASSERT_TRUE(p.Go({0})) << p.log;
  EastOutOfTheVillage(p);
  if (::testing::Test::HasFatalFailure()) return;
  p.Hunt(2);
  p.Rest();
  ASSERT_TRUE(p.Touch(8)) << p.log;
  ASSERT_EQ(progress(), 134) << p.log;
  // He steps down out of the way and the pass is open.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 23);
  Figures("arrival on 23");
  p.Hunt(2);
  p.Rest();
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 211);
  Save(saves, std::string("second_village_") + branch);

  // The second village's head asks for his daughter's pendant.
  ASSERT_TRUE(p.Go({3})) << p.log;
  ASSERT_EQ(GameState.map_id, 311);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 135) << p.log;
  ASSERT_TRUE(p.Go({0, 2})) << p.log;
  ASSERT_EQ(GameState.map_id, 24);
  Figures("arrival on 24");
  p.Hunt(2);
  p.Rest();
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.item_owned[12], 1);
  EXPECT_EQ(EventTable[1].active, 1) << "the pendant's event stays until the map is loaded again";
  ASSERT_TRUE(p.Go({0, 3})) << p.log;
  ASSERT_EQ(GameState.map_id, 311);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 136) << p.log;
  ASSERT_EQ(GameState.item_owned[13], 1);
  ASSERT_EQ(GameState.item_owned[12], 1);

  // The gatekeeper reads the request.
  ASSERT_TRUE(p.Go({0, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 402);
  Save(saves, std::string("gate_south_") + branch);
  ASSERT_TRUE(p.Touch(2)) << p.log;
}

// From the gatekeeper with the gate key (progress 170): the gate opens, she
// walks through, and it shuts behind her.
void ThroughTheGate(Player& p, std::vector<Checkpoint>& saves, const char* name) {
  ASSERT_EQ(GameState.map_id, 402);
  ASSERT_EQ(progress(), 170);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(progress(), 171) << p.log;
  ASSERT_EQ(EventTable[3].active, 0);
  ASSERT_TRUE(p.Touch(4)) << p.log;
  ASSERT_EQ(progress(), 200) << p.log;
  EXPECT_EQ(EventTable[3].active, 1);
  EXPECT_EQ(EventTable[4].active, 0);
  // The gate is shut for good: the way back south is gone.
  const route::Box south = route::BoxOf(EventTable[0]);
  std::vector<route::Box> avoid;
  for (int s = 1; s < EVENT_SLOTS; ++s)
    if (EventTable[s].active) avoid.push_back(route::BoxOf(EventTable[s]));
  const route::Place here{static_cast<int>(GameState.x / 8), static_cast<int>(GameState.y / 8)};
  EXPECT_TRUE(route::FindPathToTouch(route::LiveGrid(), here, south, avoid).empty());
  Save(saves, name);
  KeepCheckpoint(saves.back());
}

// Walks into the warp in `slot`, which names the first village (201), and
// arrives in the village at night (251), which the game loads instead.
bool IntoTheVillageAtNight(Player& p, int slot) {
  return p.Reach(route::BoxOf(EventTable[slot]), slot,
                 [] { return GameState.map_id == 251 && func_state == SCENE_FIELD_PLAY; });
}

}  // namespace

TEST(WorldGatePlay, WithoutTheStaffThroughTheVillageAtNight) {
  ContinueKept("orb_red");
  if (HasFatalFailure()) return;
  ASSERT_EQ(GameState.story_flags[106], 0);
  Player p;
  std::vector<Checkpoint> saves;
  ToTheGatekeeper(p, saves, "red");
  if (HasFatalFailure()) return;
  ASSERT_EQ(progress(), 160) << p.log;

  // Back west: the first village is at night.
  ASSERT_TRUE(p.Go({0, 0, 0})) << p.log;
  ASSERT_EQ(GameState.map_id, 22);
  ASSERT_EQ(EventTable[0].dest_map, 201);
  ASSERT_TRUE(IntoTheVillageAtNight(p, 0)) << p.log;
  Save(saves, "village_at_night");
  ASSERT_TRUE(p.Touch(8)) << p.log;  // the watchman sees the light in the wood
  ASSERT_TRUE(p.Touch(4)) << p.log;  // the hidden scene on the path of starlight
  ASSERT_EQ(GameState.story_flags[107], 1);
  ASSERT_TRUE(p.Touch(3)) << p.log;  // the gate key at the shrine
  ASSERT_EQ(progress(), 170) << p.log;
  ASSERT_EQ(GameState.item_owned[18], 1);
  Save(saves, "shrine_red");

  // The village stays at night from now on; east again to the gate.
  ASSERT_TRUE(p.Go({5, 1, 1, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 402);
  ThroughTheGate(p, saves, "gate_red");
  if (HasFatalFailure()) return;
  std::printf("[ figures  ] frames played: %d\n", p.frames);

  ExpectEachContinues(saves);
  if (HasFatalFailure()) return;
  // Once its hidden scene has been seen the first village is always 251.
  ASSERT_EQ(saves[saves.size() - 2].name, "shrine_red");
  Continue(saves[saves.size() - 2]);
  if (HasFatalFailure()) return;
  Player q;
  ASSERT_TRUE(q.Go({5})) << q.log;
  ASSERT_TRUE(IntoTheVillageAtNight(q, 0)) << q.log;
}

TEST(WorldGatePlay, WithTheStaffThroughTheTrialCave) {
  ContinueKept("orb_crimson");
  if (HasFatalFailure()) return;
  ASSERT_EQ(GameState.story_flags[106], 1);
  Player p;
  std::vector<Checkpoint> saves;
  ToTheGatekeeper(p, saves, "crimson");
  if (HasFatalFailure()) return;
  ASSERT_EQ(progress(), 150) << p.log;

  // Back to the first village, by day: the old gatekeeper and the compass.
  ASSERT_TRUE(p.Go({0, 0, 0, 0})) << p.log;
  ASSERT_EQ(GameState.map_id, 201);
  ASSERT_TRUE(p.Go({13})) << p.log;
  ASSERT_EQ(GameState.map_id, 302);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 151) << p.log;
  ASSERT_EQ(GameState.item_owned[14], 1);

  // Through the lost forest, which lets her through with the compass.
  ASSERT_TRUE(p.Go({0, 0, 3, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 21);
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 601);
  Figures("arrival in the trial cave");
  p.Hunt(2);
  Save(saves, "trial_cave");

  // 602: the fire ring.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 602);
  Figures("arrival on 602");
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Equip(2, 6)) << p.log;
  ASSERT_EQ(GameState.accessory, 6);

  // 604: the silver key.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 604);
  Figures("arrival on 604");
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(GameState.item_owned[15], 1);

  // 605: the fire robe and the silver door.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 605);
  Figures("arrival on 605");
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Equip(1, 6)) << p.log;
  ASSERT_EQ(GameState.clothes, 6);
  ASSERT_TRUE(p.Hold(15)) << p.log;
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_EQ(GameState.story_flags[112], 1);

  // 606: the fire sword.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 606);
  Figures("arrival on 606");
  p.Hunt(3);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Equip(0, 6)) << p.log;
  ASSERT_EQ(GameState.weapon, 6);

  // 607: the gold key.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 607);
  Figures("arrival on 607");
  p.Hunt(3);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.item_owned[16], 1);

  // 608: the spring, the tablet that tells boss 9's weakness, the gold door.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 608);
  Figures("arrival on 608");
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_EQ(GameState.hp, GameState.max_hp);
  ASSERT_TRUE(p.Touch(4)) << p.log;
  ASSERT_TRUE(p.Hold(16)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(GameState.story_flags[113], 1);
  Save(saves, "before_boss9");

  // 609: boss 9.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 609);
  Save(saves, "boss9_hall");
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(GameState.boss_id, 9);
  ASSERT_TRUE(EnemyTable[GameState.boss_slot].active);
  {
    Figures("before boss 9");
    const int f0 = p.frames;
    ASSERT_TRUE(FightSummoner(p, GameState.boss_slot)) << p.log;
    ExpectEasyWin("boss 9", p, f0);
  }
  ASSERT_TRUE(p.Settle()) << p.log;

  // 610: the statue, and the circle out of the cave.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 610);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.item_owned[17], 1);
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 21);

  // Back to the old gatekeeper for the key, and east to the gate.
  ASSERT_TRUE(p.Go({0, 0, 2, 13})) << p.log;
  ASSERT_EQ(GameState.map_id, 302);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 170) << p.log;
  ASSERT_EQ(GameState.item_owned[18], 1);
  ASSERT_EQ(GameState.item_owned[17], 1);
  ASSERT_TRUE(p.Go({0})) << p.log;
  EastOutOfTheVillage(p);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(p.Go({1, 1, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 402);
  ThroughTheGate(p, saves, "gate_crimson");
  if (HasFatalFailure()) return;
  std::printf("[ figures  ] frames played: %d\n", p.frames);

  ExpectEachContinues(saves);
}
