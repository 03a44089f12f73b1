// The real frame loop on the headless host with the combat fixture
// (tests/fixtures/combat/make_fixture.py): bumps, defeat and return, drawing,
// a whole boss fight, and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

namespace {

// Enemy pictures of the fixture: cell k is (250, 20 + 10k, 200).
bool IsEnemyPixel(uint32_t p) { return ((p >> 16) & 0xFF) == 250 && (p & 0xFF) == 200; }

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

// The screen pixel at the middle of an enemy's sprite.
uint32_t EnemyCentrePixel(const EnemyRecord& e) {
  int sx = int(16 - FieldView.cam_x + e.x) + 8;
  int sy = int(16 - FieldView.cam_y + e.y) + 8;
  return ScreenPixel(sx, sy);
}

}  // namespace

TEST(CombatScenario, EnemyWalkingIntoTheStandingHeroineHurtsAndThrowsHer) {
  ASSERT_TRUE(BootGame(FixtureData("combat")));
  StartOnMap(2, 160, 80);
  const EnemyRecord& e = EnemyTable[0];
  ASSERT_EQ(e.active, 1);
  int hp = GameState.hp;
  bool hit = false;
  for (int frame = 0; frame < 300 && !hit; ++frame) {
    double px = GameState.x, ex = e.x;
    ClearSounds();
    ASSERT_TRUE(Step());
    if (GameState.hp < hp) {
      hit = true;
      ASSERT_LT(GameState.defence, 123);  // the fixture's heroine: attack 115, defence 113
      EXPECT_EQ(GameState.hp, hp - (123 - GameState.defence));
      EXPECT_EQ(GameState.x, px - 8);        // thrown along the enemy's facing
      EXPECT_EQ(e.x, ex - 0.5 + 4);          // it walked, then recoiled
      EXPECT_EQ(e.hp, 50);
      EXPECT_TRUE(SoundPlayed(6));
      EXPECT_EQ(GameState.target_bar_timer, 239);  // the gauge has been drawn once
    }
  }
  EXPECT_TRUE(hit);
}

TEST(CombatScenario, StrikeFromBehindDefeatsBlinksPaysAndReturns) {
  ASSERT_TRUE(BootGame(FixtureData("combat")));
  StartOnMap(2, 340, 160);
  const EnemyRecord& e = EnemyTable[1];
  int exp = GameState.exp, gold = GameState.gold;
  HoldKey(KEY_LEFT);
  ASSERT_TRUE(RunFrames(40) == 40);
  ReleaseAllKeys();
  ASSERT_NE(e.dying, 0);
  EXPECT_EQ(GameState.exp, exp + 11);  // exp 12 at level 1
  EXPECT_EQ(GameState.gold, gold + 12);
  EXPECT_TRUE(SoundPlayed(9));
  EXPECT_EQ(e.x, 312);  // thrown 8 pixels
  // It blinks: shown only while dying mod 20 is 11..19.
  while (e.dying != 0 && e.active) {
    ASSERT_TRUE(Step());
    if (e.active == 0) break;
    bool shown = e.dying % 20 >= 11;
    EXPECT_EQ(IsEnemyPixel(EnemyCentrePixel(e)), shown) << e.dying;
  }
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.x, 320);  // back home, waiting
  // It comes back once she is more than 576 pixels away.
  HoldKey(KEY_RIGHT);
  HoldKey(KEY_A);
  int frames = 0;
  while (e.active == 0 && frames < 400) {
    ASSERT_TRUE(Step());
    ++frames;
  }
  ReleaseAllKeys();
  ASSERT_EQ(e.active, 1);
  EXPECT_GT(GameState.x - 320, 576);
  EXPECT_LE(GameState.x - 4 - 320, 576);  // not a frame later than needed
  EXPECT_EQ(e.hp, 3);
  EXPECT_EQ(e.dying, 0);
}

TEST(CombatScenario, AlphaWinsOverTint) {
  ASSERT_TRUE(BootGame(FixtureData("combat")));
  StartOnMap(2, 160, 80);
  EnemyRecord& e = EnemyTable[1];
  e.behaviour = 99;  // stands: its cell stays 6 (facing left)
  GameState.x = e.x - 60;
  GameState.y = e.y;
  ASSERT_TRUE(Step());
  uint32_t plain = EnemyCentrePixel(e);
  ASSERT_TRUE(IsEnemyPixel(plain));
  EXPECT_EQ(Channel(plain, 8), 80);
  // Tinted: brightness scales each channel.
  e.tint_g = e.tint_b = 100;
  ASSERT_TRUE(Step());
  uint32_t tinted = EnemyCentrePixel(e);
  EXPECT_EQ(Channel(tinted, 16), 250);
  EXPECT_NEAR(Channel(tinted, 8), 80 * 100 / 255, 1);
  EXPECT_NEAR(Channel(tinted, 0), 200 * 100 / 255, 1);
  // Half transparent: blended with the ground, the tint ignored.
  e.alpha = 128;
  ASSERT_TRUE(Step());
  uint32_t blended = EnemyCentrePixel(e);
  const int ground[3] = {20, 100, 220};  // tile 0 of the fixture strip
  const int cell[3] = {250, 80, 200};
  for (int c = 0; c < 3; ++c) {
    int want = (cell[c] * 128 + ground[c] * 127) / 255;
    EXPECT_NEAR(Channel(blended, 16 - 8 * c), want, 2) << c;
  }
}

TEST(CombatScenario, ShotsAreDrawnWithTheirCell) {
  ASSERT_TRUE(BootGame(FixtureData("combat")));
  StartOnMap(2, 160, 80);
  std::memset(EnemyTable, 0, sizeof EnemyTable);
  // A small shot standing still with phase 16: cell 1 of picture 0.
  FireAimed(0, 200, 120, 0.0, 1);
  ShotTable[0].phase = 16;
  // A hit area: its cell is its counter, which the single picture 6 lacks.
  PlaceHitArea(0, 232, 112, 16, 16, 1);
  ASSERT_TRUE(Step());
  ASSERT_EQ(ShotTable[0].frame, 1);
  auto screen = [](double x, double y) {
    return ScreenPixel(int(16 - FieldView.cam_x + x), int(16 - FieldView.cam_y + y));
  };
  uint32_t p = screen(200, 120);
  EXPECT_EQ(Channel(p, 16), 30);  // fixture shot colour (30 + 20 image, 250, 20 + 40 cell)
  EXPECT_EQ(Channel(p, 8), 250);
  EXPECT_EQ(Channel(p, 0), 60);
  uint32_t area = screen(240, 120);
  EXPECT_NE(Channel(area, 8), 250);
}

TEST(CombatScenario, BossFightFromMessageToReward) {
  ASSERT_TRUE(BootGame(FixtureData("combat")));
  StartOnMap(11, 160, 240);
  ASSERT_EQ(GameState.boss_id, 1);
  ASSERT_EQ(GameState.boss_slot, 0);
  ASSERT_EQ(EnemyTable[0].active, 0);  // waits hidden
  int exp = GameState.exp, gold = GameState.gold;
  // Walk left into the trigger: its message opens.
  HoldKey(KEY_LEFT);
  ASSERT_TRUE(RunUntilScene(SCENE_MESSAGE_SHOW, 60));
  ReleaseAllKeys();
  // Close it page by page: the fight starts, the boss fades in.
  int presses = 0;
  while (func_state == SCENE_MESSAGE_SHOW && presses < 20) {
    RunFrames(2);
    PressKey(KEY_Z);
    ++presses;
  }
  ASSERT_TRUE(func_state == SCENE_BOSS_START || func_state == SCENE_BOSS_FADE_IN) << func_state;
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 600));
  EXPECT_EQ(EnemyTable[0].active, 1);
  EXPECT_EQ(GameState.event_lock, 1);
  EXPECT_EQ(CellAt(22, 1)->wall, 1);  // the arena is shut
  // Step right until below the boss, then walk up into it: a clean strike
  // fells it.
  const EnemyRecord& boss = EnemyTable[0];
  HoldKey(KEY_RIGHT);
  for (int i = 0; i < 40 && GameState.x + GameState.hit_x + GameState.hit_w / 2 < boss.x + 8; ++i) {
    ASSERT_TRUE(Step());
  }
  ReleaseAllKeys();
  HoldKey(KEY_UP);
  ASSERT_TRUE(RunUntilScene(SCENE_BOSS_END_FADE_OUT, 200));
  ReleaseAllKeys();
  EXPECT_TRUE(SoundPlayed(12));
  EXPECT_EQ(EnemyTable[0].hp, 0);
  ASSERT_TRUE(RunUntilScene(SCENE_BOSS_REWARD, 600));
  ASSERT_TRUE(Step());
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(GameState.exp, exp + 39);  // 40 - level 1
  EXPECT_EQ(GameState.gold, gold);
  EXPECT_EQ(GameState.story_flags[11], 1);
  EXPECT_EQ(GameState.event_lock, 0);
  EXPECT_EQ(music_request, saved_music);
  for (int cx = 22; cx <= 25; ++cx) {
    EXPECT_EQ(CellAt(cx, 1)->wall, 0);
    EXPECT_EQ(CellAt(cx, 1)->tile, 1);
    EXPECT_EQ(CellAt(cx, 48)->wall, 0);
    EXPECT_EQ(CellAt(cx, 0)->tile, 1);
    EXPECT_EQ(CellAt(cx, 0)->wall, 1);  // the outer row is only retiled
  }
  for (const EnemyRecord& e : EnemyTable) EXPECT_EQ(e.active, 0);
  ASSERT_TRUE(Step());
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
}

// Fixed input and the fixed start clock of the harness give the same run.
TEST(CombatScenario, SameInputSameRun) {
  std::vector<unsigned char> runs[2];
  for (auto& snapshot : runs) {
    ASSERT_TRUE(BootGame(FixtureData("combat")));
    StartOnMap(2, 400, 120);
    auto put = [](int slot, int behaviour, double x, double y) {
      EnemyRecord& e = EnemyTable[slot];
      e = EnemyTable[1];
      e.behaviour = behaviour;
      e.x = e.home_x = x;
      e.y = e.home_y = y;
      e.speed = 1.0;
      e.hp = e.max_hp = 10000;
    };
    put(2, 5, 300, 100);   // guard and spray
    put(3, 13, 1100, 100);  // summoner: its shots are gone at once, its minions stay
    put(4, 15, 450, 150);  // brood mother
    put(5, 9, 350, 150);   // phantom
    EnemyTable[5].param[9] = 1;
    HoldKey(KEY_DOWN);
    RunFrames(30);
    ReleaseAllKeys();
    RunFrames(400);
    snapshot.resize(sizeof EnemyTable + sizeof ShotTable + sizeof GameState);
    std::memcpy(snapshot.data(), EnemyTable, sizeof EnemyTable);
    std::memcpy(snapshot.data() + sizeof EnemyTable, ShotTable, sizeof ShotTable);
    std::memcpy(snapshot.data() + sizeof EnemyTable + sizeof ShotTable, &GameState,
                sizeof GameState);
  }
  int live_shots = 0;
  for (const ShotRecord& s : ShotTable) live_shots += s.active;
  EXPECT_GT(live_shots, 0);
  EXPECT_TRUE(runs[0] == runs[1]);
}
