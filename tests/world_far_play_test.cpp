// The far side's first stretch played through on the headless host with
// button presses only, on both branches, from the checkpoints the gate's
// play-through keeps (progress 200, just beyond the gate of 402): north out of
// the gate's yard into the wood, the hidden shop (the goods wait for the
// merchant's talk; 10000 G is more than she has, so nothing is bought), the
// last look back (progress 201), the approach's entrance (202), the
// pendant beside the way, the memo on its pedestal (230), and the code door
// (231). She leaves the code door's hall and comes back, and the door stays
// open. Each branch ends in a checkpoint save (code_door_red,
// code_door_crimson); every save is continued from the title at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "harness.h"
#include "route.h"
#include "shell/frame_loop.h"
#include "story/events.h"
#include "world_play.h"

using route::Player;
using namespace world_play;

namespace {

void ToTheCodeDoor(const std::string& branch) {
  ContinueKept("gate_" + branch);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(GameState.map_id, 402);
  ASSERT_EQ(progress(), 200);
  Player p;
  std::vector<Checkpoint> saves;
  const int gold = GameState.gold;
  ASSERT_LT(gold, 10000);

  // North out of the gate's yard into the wood and its hidden shop.
  ASSERT_TRUE(p.Go({7})) << p.log;
  ASSERT_EQ(GameState.map_id, 261);
  ASSERT_TRUE(p.Touch(5)) << p.log;  // before the merchant's talk: not for sale yet
  EXPECT_EQ(EventTable[5].active, 1);
  EXPECT_EQ(GameState.clothes_owned[4], 0);
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_EQ(GameState.story_flags[108], 1);
  for (int slot : {4, 5, 6}) {  // too dear for her purse
    ASSERT_TRUE(p.Touch(slot)) << p.log;
    EXPECT_EQ(EventTable[slot].active, 1);
  }
  EXPECT_EQ(GameState.gold, gold);
  EXPECT_EQ(GameState.weapon_owned[4] + GameState.clothes_owned[4] + GameState.accessory_owned[4], 0);
  Save(saves, "shop_" + branch);
  ASSERT_TRUE(p.Touch(7)) << p.log;
  ASSERT_EQ(progress(), 201);
  ASSERT_TRUE(p.Go({1})) << p.log;

  // The approach: its entrance, the pendant beside the way, the memo.
  ASSERT_EQ(GameState.map_id, 81);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(progress(), 202);
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_EQ(GameState.item_owned[35], 1);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 230);
  ASSERT_EQ(GameState.item_owned[25], 1);
  ASSERT_EQ(GameState.item_owned[26], 0);
  EXPECT_EQ(EventTable[1].active, 0);
  Save(saves, "memo_" + branch);

  // The code door.
  ASSERT_TRUE(p.Go({4})) << p.log;
  ASSERT_EQ(GameState.map_id, 411);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(progress(), 231);
  EXPECT_EQ(EventTable[2].active, 0);
  ASSERT_TRUE(p.Touch(3)) << p.log;  // the tower door beyond stays shut
  EXPECT_EQ(EventTable[3].active, 1);
  // Out to the approach and back: the door is gone for good, the way beyond
  // still leads where the file says.
  ASSERT_TRUE(p.Go({0, 4})) << p.log;
  ASSERT_EQ(GameState.map_id, 411);
  EXPECT_EQ(EventTable[2].active, 0);
  EXPECT_EQ(EventTable[1].dest_map, 411);
  Save(saves, "code_door_" + branch);
  KeepCheckpoint(saves.back());
  std::printf("[ figures  ] %s: level %d, frames played: %d\n", branch.c_str(), GameState.level, p.frames);

  ExpectEachContinues(saves);
}

}  // namespace

TEST(WorldFarPlay, FromTheRedGateToTheCodeDoor) { ToTheCodeDoor("red"); }

TEST(WorldFarPlay, FromTheCrimsonGateToTheCodeDoor) { ToTheCodeDoor("crimson"); }
