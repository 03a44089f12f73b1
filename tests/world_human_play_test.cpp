// The human side's first stretch played through on the headless host with
// button presses only, from the home side's last checkpoint (before the open
// barrier, tests/fixtures/checkpoints/barrier.sav, kept by the home side's
// play-through): through the barrier to the first village's head, through
// the temple to the orb and boss 4, and back to the head (progress 131) --
// once without the 暗黒の杖 and once, continued from the sanctum's save, with
// it. Each branch ends in a checkpoint save that the next stretch starts from
// (orb_red, orb_crimson); every save is continued from the title at the end.
#include <gtest/gtest.h>

#include <cmath>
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

// Boss 4 never walks: it fades out, waits, reappears somewhere in its hall
// and can be touched only while it is fully shown (`contact` 0). She keeps
// out of its body while it fades in, comes level with it from the nearer
// side and strikes sideways (a blow from below would meet it head-on); while
// it is away she steps out of the way of shots.
bool FightPhantom(Player& p, int slot, int max_frames = 20000) {
  for (int i = 0; i < max_frames; ++i) {
    if (GameState.story_flags[14] == 1) return true;
    if (p.Dead()) return p.Fail("she died fighting the phantom; it has " + std::to_string(EnemyTable[slot].hp));
    if (func_state != SCENE_FIELD_PLAY) {
      p.Frame(0);
      continue;
    }
    const EnemyRecord& e = EnemyTable[slot];
    const int state = e.param[0];
    const double ex = e.x + e.hit_x + e.hit_w / 2.0, ey = e.y + e.hit_y + e.hit_h / 2.0;
    const double px = GameState.x + 8, py = GameState.y + 8;
    const double dx = ex - px, dy = ey - py;
    route::Dir d = route::NONE;
    if (state >= 2) {
      // Beside it, level with its middle, on the side she is on.
      const double reach = e.hit_w / 2.0 + 6;
      const double side = dx > 0 ? -1.0 : 1.0;
      const double gx = ex + side * reach, gy = ey;
      const bool level = std::fabs(gy - py) < 5;
      const bool in_column = std::fabs(dx) < e.hit_w / 2.0 + 7;
      if (e.contact == 0 && level) {
        d = dx > 0 ? route::RIGHT : route::LEFT;  // strike sideways
      } else if (in_column && !level) {
        d = side < 0 ? route::LEFT : route::RIGHT;  // out of its column first
      } else if (!level) {
        d = gy > py ? route::DOWN : route::UP;
      } else if (std::fabs(gx - px) > 2) {
        d = gx > px ? route::RIGHT : route::LEFT;
      }
    }
    if (d == route::NONE && route::PerfectFighter::ShotNear()) d = dy > 0 ? route::UP : route::DOWN;
    p.Frame(route::KeyOf(d));
  }
  return p.Fail("the phantom fight did not end");
}

// From the sanctum (532): down the circle, the orb, boss 4, out by the way on
// to the field, east to the village and the head. Returns with progress 131.
void OrbAndBack(Player& p, std::vector<Checkpoint>& saves, const char* branch, bool crimson) {
  ASSERT_TRUE(p.Go({3})) << p.log;
  ASSERT_EQ(GameState.map_id, 534);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  EXPECT_EQ(progress(), 130);
  EXPECT_EQ(GameState.item_owned[crimson ? 11 : 10], 1) << branch;
  EXPECT_EQ(GameState.item_owned[crimson ? 10 : 11], 0) << branch;
  EXPECT_EQ(GameState.story_flags[106], crimson ? 1 : 0) << branch;
  // Taking the orb wakes its guardian.
  ASSERT_EQ(GameState.boss_id, 4);
  ASSERT_TRUE(EnemyTable[GameState.boss_slot].active);
  {
    const int f0 = p.frames;
    ASSERT_TRUE(FightPhantom(p, GameState.boss_slot)) << p.log;
    ExpectEasyWin(branch, p, f0);
  }
  ASSERT_TRUE(p.Settle()) << p.log;
  // The way on is open now and leads out of the temple, one way.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 18);
  ASSERT_TRUE(p.Go({2, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 301);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 131) << p.log;
  EXPECT_EQ(GameState.item_owned[10], 0);
  EXPECT_EQ(GameState.item_owned[11], 0);
  Save(saves, crimson ? "orb_crimson" : "orb_red");
  KeepCheckpoint(saves.back());
}

}  // namespace

TEST(WorldHumanPlay, FromTheBarrierThroughTheTempleToTheOrb) {
  ContinueKept("barrier");
  if (HasFatalFailure()) return;
  ASSERT_EQ(GameState.map_id, 16);
  ASSERT_EQ(GameState.story_flags[103], 1);
  Player p;
  std::vector<Checkpoint> saves;

  // Through the barrier to the field beyond it, then east to the village.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 18);
  EXPECT_EQ(GameState.x, 24 * 8);
  EXPECT_EQ(GameState.y, 56 * 8);
  std::printf("[ figures  ] arrival on 18: level %d, attack %d, defence %d, hp %d\n", GameState.level,
              GameState.attack, GameState.defence, GameState.max_hp);
  p.Hunt(3);
  p.Rest();
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 201);
  Save(saves, "village");
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 301);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(progress(), 101) << p.log;
  ASSERT_EQ(GameState.item_owned[8], 1);

  // To the temple: the silver door.
  ASSERT_TRUE(p.Go({0, 0, 1})) << p.log;
  ASSERT_EQ(GameState.map_id, 501);
  std::printf("[ figures  ] arrival in the temple: level %d, attack %d, defence %d, hp %d\n",
              GameState.level, GameState.attack, GameState.defence, GameState.max_hp);
  p.Hunt(2);
  p.Rest();
  ASSERT_TRUE(p.Hold(8)) << p.log;
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.story_flags[104], 1) << p.log;

  // 503: the rod of light.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 503);
  p.Hunt(3);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.weapon_owned[3], 1);
  ASSERT_TRUE(p.Equip(0, 3)) << p.log;
  p.Rest();

  // 512: a decoy, and on.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 512);
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(6)) << p.log;
  p.Rest();

  // 513: the pea coat.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 513);
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_TRUE(p.Equip(1, 3)) << p.log;
  p.Rest();

  // 522: the gold key.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 522);
  p.Hunt(3);
  ASSERT_TRUE(p.Touch(1)) << p.log;
  ASSERT_EQ(GameState.item_owned[9], 1);
  p.Rest();

  // 531: the bracelet and the gold door.
  ASSERT_TRUE(p.Go({2})) << p.log;
  ASSERT_EQ(GameState.map_id, 531);
  p.Hunt(2);
  ASSERT_TRUE(p.Touch(2)) << p.log;
  ASSERT_TRUE(p.Equip(2, 3)) << p.log;
  ASSERT_TRUE(p.Hold(9)) << p.log;
  ASSERT_TRUE(p.Touch(3)) << p.log;
  ASSERT_EQ(GameState.story_flags[105], 1) << p.log;
  p.Rest();

  // 532, the sanctum: the save both branches start from.
  ASSERT_TRUE(p.Go({1})) << p.log;
  ASSERT_EQ(GameState.map_id, 532);
  ASSERT_TRUE(p.Touch(1)) << p.log;  // the tablet tells the guardian's weakness
  Save(saves, "sanctum");
  const Checkpoint sanctum = saves.back();

  // Without the dark staff: the red orb.
  OrbAndBack(p, saves, "boss 4, red orb", false);
  if (HasFatalFailure()) return;

  // With it: the crimson orb and flag 106.
  Continue(sanctum);
  if (HasFatalFailure()) return;
  Player q;
  ASSERT_TRUE(q.Touch(4)) << q.log;
  ASSERT_EQ(GameState.item_owned[6], 1);
  OrbAndBack(q, saves, "boss 4, crimson orb", true);
  if (HasFatalFailure()) return;
  std::printf("[ figures  ] frames played: %d and %d\n", p.frames, q.frames);

  ExpectEachContinues(saves);
  if (HasFatalFailure()) return;

  // The sanctum's way down is gone once the orb has been taken: the depths
  // cannot be entered again.
  Continue(saves.back());
  if (HasFatalFailure()) return;
  Player r;
  ASSERT_TRUE(r.Go({0, 0, 1, 2, 2, 1, 2, 2, 1})) << r.log;
  ASSERT_EQ(GameState.map_id, 532);
  EXPECT_EQ(EventTable[3].active, 0);
  EXPECT_EQ(EventTable[4].active, 0);
}
