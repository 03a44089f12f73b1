// The frame loop, the scene table, the pacing and the boss wake-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "combat/enemies.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

// Booting presents three frames and leaves the title menu on screen with music 0 started.
TEST(shell_FrameLoop, BootsToTheTitle) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  EXPECT_EQ(func_state, SCENE_TITLE_MENU);
  EXPECT_EQ(PresentCount(), 3u);
  // the title frame picture fills the screen
  EXPECT_EQ(ScreenPixel(300, 200), 0xFF1E3C5Au);
  EXPECT_TRUE(MusicPlayed(0));
}

// There are thirty-four codes and the set must hold 34 names, so two codes sharing a name would
// shrink it; codes next to real ones, such as 1, 12, 201 and 9001, have no name.
TEST(shell_FrameLoop, EveryCodeHasItsNameAndNothingElseHasOne) {
  const int codes[] = {0,   10,  11,  20,  21,  22,  30,  100, 190, 200,  210,  220,
                       222, 230, 231, 240, 242, 250, 252, 254, 300, 310,  320,  330,
                       340, 342, 350, 352, 354, 400, 410, 9000, 9010, 9020};
  std::set<std::string> names;
  for (int code : codes) {
    ASSERT_NE(SceneName(code), nullptr) << code;
    names.insert(SceneName(code));
  }
  EXPECT_EQ(names.size(), 34u);
  EXPECT_STREQ(SceneName(200), "FieldPlay");
  EXPECT_STREQ(SceneName(9020), "GameOverExit");
  for (int code : {-1, 1, 12, 201, 9001, 99999}) EXPECT_EQ(SceneName(code), nullptr) << code;
}

// Escape makes Step return false before that frame is presented, and the loop stays ended.
TEST(shell_FrameLoop, EscapeEndsTheLoopWithoutPresentingThatFrame) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  uint64_t presented = PresentCount();
  HoldKey(KEY_ESCAPE);
  EXPECT_FALSE(Step());
  EXPECT_EQ(PresentCount(), presented);
  EXPECT_TRUE(LoopEnded());
}

// GameMain returns 0 when play ends by Escape or by a closed window, and -1 when the layer will
// not start; in that case nothing is presented.
TEST(shell_FrameLoop, ProgramEntryExitCodes) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  // Escape held from the start: the first frame ends the program, nothing shown
  HeadlessReset();
  HeadlessSetKey(KEY_ESCAPE, true);
  func_state = 0;
  EXPECT_EQ(GameMain(), 0);
  EXPECT_EQ(HeadlessPresentCount(), 0u);
  // a closed window ends it normally too
  HeadlessReset();
  HeadlessCloseWindow();
  EXPECT_EQ(GameMain(), 0);
  // the layer refusing to start
  HeadlessReset();
  HeadlessSimulateSecondCopy(true);
  EXPECT_EQ(GameMain(), -1);
  EXPECT_EQ(HeadlessPresentCount(), 0u);
  HeadlessSimulateSecondCopy(false);
}

// An unknown code is reported once in every frame and never replaced, and each of those frames is
// still presented.
TEST(shell_FrameLoop, UnknownSceneReportsEveryFrameAndStillPresents) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  func_state = 12345;
  uint64_t presented = PresentCount();
  EXPECT_EQ(RunFrames(5), 5);
  EXPECT_EQ(ConsoleCount("不明なfunc_state\n"), 5);
  EXPECT_EQ(PresentCount(), presented + 5);
  EXPECT_EQ(func_state, 12345);
}

// Frame ends on the virtual clock: each frame's work is added before PaceFrame.
TEST(shell_FrameLoop, PacingCatchesUpAndAnchorsEverySecond) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  // Worked through: frame 0 ends at 5001 after 1 ms of work, and that anchors the second. Frame 2
  // ends at its due time of 5034. Frame 3 is ready at 5074, past its due time of 5051, so it does
  // not wait. Frame 4 is ready at 5075, still past 5067. Frame 5 is ready at 5076 and sleeps until
  // it is due at 5084.
  const uint32_t t0 = 5000;
  HeadlessSetNowMillis(t0);
  frame_in_second = 0;
  last_frame_ms = 0;
  uint32_t prev_end = t0;
  std::vector<uint32_t> ends;
  for (int i = 0; i < 61; i++) {
    int work = (i == 3) ? 40 : 1;  // frame 3 overruns its slot
    HeadlessAdvanceMillis(work);
    uint32_t ready = HeadlessNowMillis();
    PaceFrame();
    uint32_t end = HeadlessNowMillis();
    ends.push_back(end);
    if (i == 0) {
      EXPECT_EQ(end, ready);  // the very first frame never waits
    } else if (i < 60) {
      // A frame is due at the second's start plus i * 1000/60, truncated; frame 59, for example,
      // is due at 5001 + 983.
      uint32_t due = t0 + 1 + static_cast<uint32_t>(i * 16.666666666666668);
      EXPECT_EQ(end, std::max(due, ready)) << "frame " << i;
    }
    prev_end = end;
  }
  (void)prev_end;
  EXPECT_EQ(ends[3], ends[2] + 40);   // no sleep after the long frame
  EXPECT_EQ(ends[4], ends[3] + 1);    // nor while behind the schedule
  EXPECT_GT(ends[5], ends[4] + 1);    // back on schedule: sleeps again
  EXPECT_EQ(ends[60], ends[0] + 1000);  // frame 0 of the next second
  // The new second starts at the end of frame 60, so truncation never carries from one second into
  // the next.
  EXPECT_EQ(second_start_ms, ends[60]);
  EXPECT_EQ(frame_in_second, 1);
}

// The clock is read after the first 60 frames, and the 600 frames after that take exactly 10000
// ms, since each second is anchored anew.
TEST(shell_FrameLoop, SixtyFramesTakeOneSecondOfVirtualTime) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  RunFrames(60);
  uint32_t start = HeadlessNowMillis();
  RunFrames(600);
  EXPECT_EQ(HeadlessNowMillis() - start, 10000u);
}

namespace {

// Each slot gets its own position (x = 10 + i) and attack = i, so the tests can tell which slots
// moved or changed; every slot gets 5 hp.
void PlaceEnemies(int count) {
  for (int i = 0; i < count; i++) {
    EnemyTable[i] = EnemyRecord{};
    EnemyTable[i].x = 10 + i;
    EnemyTable[i].y = 100 + 7 * i;
    EnemyTable[i].hp = 5;
    EnemyTable[i].attack = i;
    EnemyTable[i].alpha = 255;
  }
}

}  // namespace

// On map 35 the first eight slots swap positions among themselves: the multiset of positions is
// unchanged, yet at least one slot moved. Slot 8 keeps x 18 and stays asleep, and boss slot 9
// wakes.
TEST(shell_BossWakeUp, LakeShuffleIsAPermutation) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(35, 100, 100);
  PlaceEnemies(10);
  GameState.boss_slot = 9;
  std::multiset<std::pair<double, double>> before;
  for (int i = 0; i < 8; i++) before.insert({EnemyTable[i].x, EnemyTable[i].y});
  func_state = SCENE_BOSS_START;
  Step();
  std::multiset<std::pair<double, double>> after;
  int moved = 0;
  for (int i = 0; i < 8; i++) {
    after.insert({EnemyTable[i].x, EnemyTable[i].y});
    EXPECT_EQ(EnemyTable[i].active, 1);
    if (EnemyTable[i].x != 10 + i) moved++;
  }
  EXPECT_EQ(before, after);
  EXPECT_GT(moved, 0);
  EXPECT_EQ(EnemyTable[8].active, 0);
  EXPECT_EQ(EnemyTable[8].x, 18);
  EXPECT_EQ(EnemyTable[9].active, 1);  // the boss
  EXPECT_EQ(GameState.event_lock, 1);
  EXPECT_EQ(func_state, SCENE_BOSS_FADE_IN);
}

// On maps 713 and 813 slots 1 to 33 wake; with item 21 owned they are put out with hp 0 instead,
// even a slot that was already awake. On 813 without the item, slots 1 to 19 also get attack 21.
// Slot 34 and those after it are left alone.
TEST(shell_BossWakeUp, TowerGuardsAndTheGlasses) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  struct Case {
    int map, glasses;
  } cases[] = {{713, 0}, {713, 1}, {813, 0}, {813, 1}};
  for (const Case& c : cases) {
    StartOnMap(c.map, 100, 100);
    PlaceEnemies(40);
    GameState.boss_slot = 0;
    GameState.defence = 20;
    GameState.item_owned[21] = c.glasses;
    EnemyTable[5].active = 1;  // already awake: the glasses put it out too
    func_state = SCENE_BOSS_START;
    Step();
    EXPECT_EQ(EnemyTable[0].active, 1);
    for (int i = 1; i <= 33; i++) {
      EXPECT_EQ(EnemyTable[i].active, c.glasses ? 0 : 1) << c.map << " slot " << i;
      EXPECT_EQ(EnemyTable[i].hp, c.glasses ? 0 : 5) << c.map << " slot " << i;
      int attack = i;
      if (c.map == 813 && !c.glasses && i < 20) attack = 21;
      EXPECT_EQ(EnemyTable[i].attack, attack) << c.map << " slot " << i;
    }
    // only slots 0..33 are touched
    EXPECT_EQ(EnemyTable[34].active, 0);
    EXPECT_EQ(EnemyTable[34].hp, 5);
    EXPECT_EQ(EnemyTable[34].attack, 34);
  }
}

// A boss slot of 5000 lies past the table, and the scene still moves on to the boss fade-in.
TEST(shell_BossWakeUp, BossSlotOutsideTheTableIsIgnored) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 100, 100);
  GameState.boss_slot = 5000;
  func_state = SCENE_BOSS_START;
  Step();
  EXPECT_EQ(func_state, SCENE_BOSS_FADE_IN);
}
