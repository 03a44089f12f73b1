// The fades, run through their scenes: frame counts, the opacities shown and
// the scene each one leads to.
#include <gtest/gtest.h>

#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/ending.h"
#include "shell/fades.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

namespace {

// Frames until func_state leaves `scene` (the counting frame included).
int FramesIn(int scene, int limit = 1000) {
  int frames = 0;
  while (func_state == scene && frames < limit) {
    Step();
    frames++;
  }
  return frames;
}

}  // namespace

TEST(shell_Fades, FrameCountsAndNextScenes) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  struct Case {
    int scene, frames, next;
  } cases[] = {
      {SCENE_FIELD_FADE_IN, 22, SCENE_FIELD_PLAY},
      {SCENE_LOAD_FADE_OUT, 31, SCENE_LOAD_RESTORE},
      {SCENE_GAME_OVER_FADE_OUT, 31, SCENE_GAME_OVER_EXIT},
      {SCENE_BOSS_FADE_IN, 51, SCENE_FIELD_PLAY},
      {SCENE_BOSS_END_FADE_OUT, 128, SCENE_BOSS_REWARD},
      {SCENE_ENDING_FADE_BLACK, 128, SCENE_STAFF_ROLL},
      {SCENE_ENDING_FADE_WHITE, 181, SCENE_STAFF_ROLL},
      {SCENE_STAFF_ROLL_FADE_OUT, 46, SCENE_TITLE_RESET},
      {SCENE_TITLE_FADE_OUT, 31, SCENE_ENTER_FIELD},
  };
  for (const Case& c : cases) {
    StartOnMap(0, 200, 120);
    func_state = c.scene;
    EXPECT_EQ(FramesIn(c.scene), c.frames) << SceneName(c.scene);
    EXPECT_EQ(func_state, c.next) << SceneName(c.scene);
  }
  // every counter is back at its start for the next time
  EXPECT_EQ(field_fade_in, 255);
  EXPECT_EQ(boss_fade_in, 0);
  EXPECT_EQ(boss_fade_out, 255);
  EXPECT_EQ(fade_to_black, 255);
  EXPECT_EQ(fade_to_white, 0);
  EXPECT_EQ(roll_fade, 0);
  EXPECT_EQ(title_fade, 0);
}

// The veil over the view darkens tile 0 (20, 100, 220) by its opacity.
TEST(shell_Fades, FieldFadeInOpacities) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  func_state = SCENE_FIELD_FADE_IN;
  std::vector<int> counters;
  std::vector<int> greens;
  while (func_state == SCENE_FIELD_FADE_IN) {
    Step();
    counters.push_back(field_fade_in);
    greens.push_back((ScreenPixel(40, 40) >> 8) & 0xFF);
  }
  ASSERT_EQ(counters.size(), 22u);
  for (int i = 0; i < 21; i++) EXPECT_EQ(counters[i], 243 - 12 * i) << i;
  EXPECT_EQ(counters[21], 255);  // reset as the fade ends
  // opacity 243 leaves about 12/255 of the green; the last frame none covered
  EXPECT_NEAR(greens[0], 100 * 12 / 255, 1);
  EXPECT_NEAR(greens[20], 100 * 252 / 255, 1);  // opacity 3
  EXPECT_EQ(greens[21], 100);                   // opacity 0 (clamped from -9)
  for (int i = 1; i < 22; i++) EXPECT_GE(greens[i], greens[i - 1]);
  // the frame around the view is never veiled
  EXPECT_EQ(ScreenPixel(5, 120), 0xFF5A5A5Au);
}

TEST(shell_Fades, WarpPlacesTheHeroineInTheFrameThatSetsTheLoad) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  FieldView.warp_map = 2;
  FieldView.warp_x = 30;
  FieldView.warp_y = 20;
  GameState.event_lock = 1;
  func_state = SCENE_WARP_FADE_OUT;
  for (int i = 1; i < 31; i++) {
    Step();
    ASSERT_EQ(func_state, SCENE_WARP_FADE_OUT) << i;
    EXPECT_EQ(GameState.map_id, 0);
  }
  EXPECT_EQ(GameState.event_lock, 0);
  Step();  // frame 31
  EXPECT_EQ(func_state, SCENE_WARP_LOAD);
  EXPECT_EQ(GameState.map_id, 2);
  EXPECT_EQ(GameState.x, 240);
  EXPECT_EQ(GameState.y, 160);
  Step();  // the map is loaded in the next frame
  EXPECT_EQ(func_state, SCENE_FIELD_FADE_IN);
  EXPECT_EQ(FieldView.map_w, 60);
  EXPECT_EQ(music_request, 3);
}

TEST(shell_Fades, BossRewardRunsTheFadeOutOnceMore) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  func_state = SCENE_BOSS_REWARD;
  Step();
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(boss_fade_out, 253);
}

TEST(shell_Fades, DrawImageAtF64TruncatesTowardZero) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  // the 8x8 digit 0 cell on a cleared draw_screen, read back after present
  struct Case {
    double x;
    int first_x;
  } cases[] = {{-0.5, 0}, {15.99, 15}, {3.0, 3}, {-7.5, 0}};
  for (const Case& c : cases) {
    SetDrawTarget(draw_screen);
    ClearDrawTarget();
    DrawImageAtF64(digit_images[0], c.x, 100.0);
    DrawImageAtF64(digit_images[0], 1e300, 0.0);  // far off: nothing
    SetDrawTarget(-2);
    DrawImageStretched(0, 0, 640, 480, draw_screen, 0);
    PresentScreen();
    EXPECT_NE(ScreenPixel(c.first_x, 101), 0xFF000000u) << c.x;
    if (c.first_x > 0) EXPECT_EQ(ScreenPixel(c.first_x - 1, 101), 0xFF000000u) << c.x;
    int last = c.x < 0 ? 7 + static_cast<int>(c.x) : c.first_x + 7;
    EXPECT_NE(ScreenPixel(last, 101), 0xFF000000u) << c.x;
    EXPECT_EQ(ScreenPixel(last + 1, 101), 0xFF000000u) << c.x;
  }
}
