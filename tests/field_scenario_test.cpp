// A new game on the fixture data: the heroine walks, runs, slides along a
// wall, warps onto a damaging floor, and the camera and the panel follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"

namespace {

uint32_t Argb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }
uint32_t PlayerColour(int k) { return Argb(240, 10 + 20 * k, 30); }
uint32_t DigitColour(int n) { return Argb(200, 10 + 20 * n, 77); }

int DigitAt(int x, int y) {
  for (int n = 0; n < 10; n++) {
    if (ScreenPixel(x + 3, y + 3) == DigitColour(n)) return n;
  }
  return -1;
}

int ShownHp() { return DigitAt(34, 211) * 100 + DigitAt(42, 211) * 10 + DigitAt(50, 211); }

// The heroine's cell as drawn, read at the centre of her sprite.
uint32_t HeroinePixel() {
  int sx = static_cast<int>(GameState.x + 16 - FieldView.cam_x);
  int sy = static_cast<int>(GameState.y + 16 - FieldView.cam_y);
  return ScreenPixel(sx + 8, sy + 8);
}

void Hold(std::initializer_list<int> keys, int frames) {
  ReleaseAllKeys();
  for (int k : keys) HoldKey(k);
  RunFrames(frames);
  ReleaseAllKeys();
}

}  // namespace

TEST(field_Scenario, WalkRunSlideAndTheDamagingFloor) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  ASSERT_TRUE(StartFromTitle(0));
  ASSERT_EQ(GameState.x, 392);
  Step();
  EXPECT_EQ(HeroinePixel(), PlayerColour(3));  // standing, facing down
  EXPECT_EQ(ShownHp(), 20);

  // walking left: 2 pixels a frame, the camera keeps her 64 pixels from the edge
  double cam0 = FieldView.cam_x;
  Hold({KEY_LEFT}, 80);
  EXPECT_EQ(GameState.x, 392 - 160);
  EXPECT_EQ(GameState.dir, 2);
  EXPECT_LT(FieldView.cam_x, cam0);
  EXPECT_EQ(GameState.x - FieldView.cam_x, 64);
  Step();
  EXPECT_EQ(HeroinePixel(), PlayerColour(6));

  // running down-left: 4 / sqrt(2) on each axis
  double x = GameState.x, y = GameState.y;
  Hold({KEY_A, KEY_DOWN, KEY_LEFT}, 10);
  EXPECT_NEAR(GameState.x, x - 40 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(GameState.y, y + 40 / std::sqrt(2.0), 1e-9);
  EXPECT_EQ(GameState.dir, 1);

  // into the wall block at cells 10..11 x 10..11: left is refused, down goes on
  GameState.x = 97;
  GameState.y = 70;
  Hold({KEY_LEFT, KEY_DOWN}, 10);
  const double diag = 2 / std::sqrt(2.0);
  EXPECT_DOUBLE_EQ(GameState.x, 97 - 2 * diag);  // two steps, then the wall
  EXPECT_DOUBLE_EQ(GameState.y, 70 + 10 * diag);

  // a warp onto the towers' damaging floor (map 750)
  FieldView.warp_map = 750;
  FieldView.warp_x = 10;
  FieldView.warp_y = 10;
  func_state = SCENE_WARP_FADE_OUT;
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 100));
  EXPECT_EQ(GameState.map_id, 750);
  int hp = GameState.hp;
  Hold({KEY_RIGHT}, 40);
  EXPECT_LT(GameState.hp, hp);
  Step();
  EXPECT_EQ(ShownHp(), GameState.hp);
  // standing still on it costs nothing
  hp = GameState.hp;
  RunFrames(60);
  EXPECT_GE(GameState.hp, hp);
}
