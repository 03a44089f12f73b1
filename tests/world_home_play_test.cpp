// The home side played through on the headless host with button presses
// only: from a new game to the 猫の杖, boss 3, the charm stone and the barrier.
#include <gtest/gtest.h>

#include "field/player_state.h"
#include "harness.h"
#include "route.h"
#include "story/events.h"

using route::Player;

TEST(WorldHomePlay, FromNewGameToTheStaffAndTheBarrier) {
  ASSERT_TRUE(BootGame(RepoData()));
  ASSERT_TRUE(StartFromTitle(0));
  ASSERT_EQ(GameState.map_id, 0);
  ASSERT_EQ(GameState.x, 392);
  ASSERT_EQ(GameState.y, 40);
  Player p;

  // 猫爺's letter.
  ASSERT_TRUE(p.Go({6})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 1) << p.log;
  ASSERT_EQ(GameState.item_owned[1], 1);

  // To the neighbouring village: the tailor's clothes, then the head.
  ASSERT_TRUE(p.Go({0, 0, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 12);
  ASSERT_TRUE(p.Touch(5)) << p.log;
  ASSERT_TRUE(p.Equip(1, 1)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(progress(), 2) << p.log;

  // Back to 猫爺 for the pass, fighting on the fields on the way.
  ASSERT_TRUE(p.Go({0})) << p.log;
  p.Hunt(5);
  ASSERT_TRUE(p.Go({0, 6})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 3) << p.log;

  // The guard.
  ASSERT_TRUE(p.Go({0, 0})) << p.log;
  p.Hunt(5);
  ASSERT_TRUE(p.Go({2})) << p.log;
  p.Hunt(5);
  ASSERT_TRUE(p.Touch(6)) << p.log;
  ASSERT_EQ(progress(), 4) << p.log;
  for (int i = 0; i < 120; ++i) p.Frame(0);
  EXPECT_NEAR(EventTable[6].x, 160, 1);

  // The eight charms of the watch field, some of them behind the guard.
  for (int slot : {7, 21, 16, 22, 18, 17, 20, 19}) {
    ASSERT_TRUE(p.Touch(slot)) << p.log;
    EXPECT_EQ(EventTable[slot].active, 0) << "charm slot " << slot;
  }
  for (int item = 27; item <= 34; ++item) EXPECT_EQ(GameState.item_owned[item], 1) << item;

  // Boss 1, after some fighting in the watch field.
  ASSERT_TRUE(p.Grind(4, 0, 2)) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 11);
  p.Rest();
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Fight(GameState.boss_slot, [] { return GameState.story_flags[11] == 1; })) << p.log;
  ASSERT_TRUE(p.Settle()) << p.log;
  p.Rest();

  // The dog village: the glove and the hammer.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 14);
  ASSERT_TRUE(p.Touch(9)) << p.log;
  ASSERT_TRUE(p.Equip(0, 1)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(progress(), 5) << p.log;

  // The rock.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Hold(2)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(GameState.story_flags[101], 1) << p.log;

  // The caves: the key, the clothes, the earrings, the door, the rod;
  // clearing each cave before drinking from its spring.
  ASSERT_TRUE(p.Go({3})) << p.log;
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.item_owned[3], 1);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Go({3})) << p.log;
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_TRUE(p.Equip(1, 2)) << p.log;
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Equip(2, 1)) << p.log;
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Hold(3)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_EQ(GameState.story_flags[102], 1) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_TRUE(p.Equip(0, 2)) << p.log;
  // Back to the spring of 118 before the hall.
  ASSERT_TRUE(p.Go({0, 0})) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Go({1, 1})) << p.log;

  // Boss 2, then メイ.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 125);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Fight(0, [] { return GameState.story_flags[12] == 1; })) << p.log;
  ASSERT_TRUE(p.Settle()) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 6) << p.log;

  // Home to 猫爺 for the staff.
  ASSERT_TRUE(p.Go({2, 0, 0, 0, 0, 0, 6})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 100) << p.log;
  ASSERT_EQ(GameState.item_owned[5], 1);

  // Boss 3 and the barrier.
  ASSERT_TRUE(p.Go({0, 0, 2, 1, 1, 1, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 16);
  p.Rest();
  ASSERT_TRUE(p.Touch(5)) << p.log;
  ASSERT_TRUE(p.Fight(GameState.boss_slot, [] { return GameState.story_flags[13] == 1; })) << p.log;
  ASSERT_TRUE(p.Settle()) << p.log;
  // The charm stone, present because all eight charms are owned.
  const int exp_before = GameState.exp;
  ASSERT_TRUE(p.Touch(4)) << p.log;
  EXPECT_EQ(GameState.story_flags[115], 1);
  EXPECT_GE(GameState.exp, exp_before + 200);
  ASSERT_TRUE(p.Hold(5)) << p.log;
  ASSERT_TRUE(p.Touch(2)) << p.log;
  EXPECT_EQ(GameState.story_flags[103], 1) << p.log;
  EXPECT_EQ(progress(), 100);
}
