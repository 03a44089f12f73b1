// The home side played through on the headless host with button presses
// only: from a new game to the 猫の杖, boss 3, the charm stone and the barrier.
//
// On the way it writes the game's own save at a few places worth looking at
// (just below boss 1's strip, in the dog village, in the hall before boss 2,
// in 猫爺's house with the 猫の杖, and before the open barrier); at the end
// each save is continued from the title and must put her back where it was
// written. The saves land in the test's working directory; when the folder
// /tmp/tour exists they are also copied there as <name>.sav, to be continued
// in the real program by hand. The last one is kept as the checkpoint the
// human side's play-through starts from (tests/world_play.h).
#include <gtest/gtest.h>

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

TEST(WorldHomePlay, FromNewGameToTheStaffAndTheBarrier) {
  ASSERT_TRUE(BootGame(RepoData()));
  ASSERT_TRUE(StartFromTitle(0));
  ASSERT_EQ(GameState.map_id, 0);
  ASSERT_EQ(GameState.x, 392);
  ASSERT_EQ(GameState.y, 40);
  Player p;
  std::vector<Checkpoint> saves;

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
  {
    // Checkpoint: one cell below the strip, at full health.
    const route::Box strip = route::BoxOf(EventTable[2]);
    for (int i = 0; i < 200 && GameState.y + 2 > strip.b + 8; ++i) p.Frame(KEY_UP);
    p.Frame(0);
    ASSERT_EQ(func_state, SCENE_FIELD_PLAY);
    ASSERT_GE(GameState.y + 2, strip.b) << "she walked into the strip";
    ASSERT_LE(GameState.y + 2, strip.b + 12) << "too far below the strip";
    ASSERT_EQ(GameState.story_flags[11], 0);
    Save(saves, "boss1");
  }
  ASSERT_TRUE(p.Touch(2)) << p.log;
  {
    const int f0 = p.frames;
    ASSERT_TRUE(p.Fight(GameState.boss_slot, [] { return GameState.story_flags[11] == 1; })) << p.log;
    ExpectEasyWin("boss 1", p, f0);
  }
  ASSERT_TRUE(p.Settle()) << p.log;
  p.Rest();

  // The dog village: the glove and the hammer.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 14);
  Save(saves, "dogvillage");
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
  ASSERT_EQ(GameState.story_flags[12], 0);
  Save(saves, "boss2");
  ASSERT_TRUE(p.Touch(2)) << p.log;
  {
    const int f0 = p.frames;
    ASSERT_TRUE(p.Fight(0, [] { return GameState.story_flags[12] == 1; })) << p.log;
    ExpectEasyWin("boss 2", p, f0);
  }
  ASSERT_TRUE(p.Settle()) << p.log;
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 6) << p.log;

  // Home to 猫爺 for the staff.
  ASSERT_TRUE(p.Go({2, 0, 0, 0, 0, 0, 6})) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 100) << p.log;
  ASSERT_EQ(GameState.item_owned[5], 1);
  Save(saves, "staff");

  // Boss 3 and the barrier.
  ASSERT_TRUE(p.Go({0, 0, 2, 1, 1, 1, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 16);
  p.Rest();
  ASSERT_TRUE(p.Touch(5)) << p.log;
  {
    const int f0 = p.frames;
    ASSERT_TRUE(p.Fight(GameState.boss_slot, [] { return GameState.story_flags[13] == 1; })) << p.log;
    ExpectEasyWin("boss 3", p, f0);
  }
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

  // The last checkpoint, before the open barrier: the human side's
  // play-through starts from it.
  Save(saves, "barrier");
  KeepCheckpoint(saves.back());

  // Every save continues where it was written.
  ASSERT_EQ(saves.size(), 5u);
  ExpectEachContinues(saves);
  if (HasFatalFailure()) return;

  // Continued below boss 1's strip, a step up starts the fight.
  Continue(saves[0]);
  if (HasFatalFailure()) return;
  Player q;
  ASSERT_TRUE(q.Touch(2)) << q.log;
  ASSERT_GE(GameState.boss_slot, 0);
  ASSERT_LT(GameState.boss_slot, 100);
  EXPECT_TRUE(EnemyTable[GameState.boss_slot].active);
  EXPECT_TRUE(EnemyTable[GameState.boss_slot].boss);
  EXPECT_EQ(GameState.story_flags[11], 0);
}
