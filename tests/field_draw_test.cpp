// The field pass read back from the presented picture. Fixture pictures are
// flat colours: digit n is (200, 10 + 20n, 77), player cell k (240, 10 + 20k, 30),
// tile k (20 + 5k, 100, 220 - 4k); the main frame is grey outside the view.
#include <gtest/gtest.h>

#include "field/field_draw.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"

namespace {

uint32_t Argb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }
uint32_t DigitColour(int n) { return Argb(200, 10 + 20 * n, 77); }
uint32_t TileColour(int k) { return Argb(20 + 5 * k, 100, 220 - 4 * k); }
uint32_t PlayerColour(int k) { return Argb(240, 10 + 20 * k, 30); }

// The digits shown with the rightmost at right_x, read from the picture.
std::string DigitsAt(int right_x, int y, int count) {
  std::string s;
  for (int i = count - 1; i >= 0; i--) {
    uint32_t px = ScreenPixel(right_x - 8 * i + 3, y + 3);
    char c = '?';
    for (int n = 0; n < 10; n++) {
      if (px == DigitColour(n)) c = static_cast<char>('0' + n);
    }
    s += c;
  }
  return s;
}

}  // namespace

TEST(field_Draw, StatusPanelDigitsAndBars) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  struct Case {
    int hp, max_hp, hp_shown, exp, next_exp, gold;
    const char *hp_s, *max_s, *exp_s, *next_s, *gold_s;
  } cases[] = {
      {7, 250, 7, 12345, 123456, 65536, "007", "250", "12345", "23456", "65536"},
      {-4, 20, 20, 0, 10, 100, "000", "020", "00000", "00010", "00100"},
  };
  for (const Case& c : cases) {
    GameState.hp = GameState.hp_prev = c.hp;
    GameState.max_hp = c.max_hp;
    GameState.hp_shown = c.hp_shown;
    GameState.exp = c.exp;
    GameState.next_exp = c.next_exp;
    GameState.gold = c.gold;
    GameState.dead = 1;  // keeps the update from touching the numbers
    GameState.visible = 0;
    func_state = SCENE_GAME_OVER_EXIT;  // the main frame and the panel alone
    Step();
    EXPECT_EQ(DigitsAt(50, 211, 3), c.hp_s);
    EXPECT_EQ(DigitsAt(83, 211, 3), c.max_s);
    EXPECT_EQ(DigitsAt(168, 211, 5), c.exp_s);
    EXPECT_EQ(DigitsAt(218, 211, 5), c.next_s);
    EXPECT_EQ(DigitsAt(310, 211, 5), c.gold_s);
    ASSERT_TRUE(RunUntilScene(SCENE_TITLE_MENU, 3));
  }
  // bars: yellow hp, magenta down to hp_shown, red to max_hp (250 reaches x 310)
  GameState.hp = 10;
  GameState.hp_shown = 30;
  GameState.max_hp = 250;
  func_state = SCENE_GAME_OVER_EXIT;
  Step();
  EXPECT_EQ(ScreenPixel(60, 224), Argb(255, 255, 0));
  EXPECT_EQ(ScreenPixel(69, 224), Argb(255, 255, 0));
  EXPECT_EQ(ScreenPixel(70, 224), Argb(255, 0, 255));
  EXPECT_EQ(ScreenPixel(89, 224), Argb(255, 0, 255));
  EXPECT_EQ(ScreenPixel(90, 224), Argb(255, 0, 0));
  EXPECT_EQ(ScreenPixel(309, 224), Argb(255, 0, 0));
  EXPECT_NE(ScreenPixel(310, 224), Argb(255, 0, 0));
  EXPECT_NE(ScreenPixel(100, 228), Argb(255, 0, 0));
}

TEST(field_Draw, EnemyBarCountsDownWhileDrawn) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  GameState.target_bar_timer = 2;
  GameState.target_hp = -5;
  GameState.target_max_hp = 40;
  Step();
  EXPECT_EQ(GameState.target_hp, 0);
  EXPECT_EQ(ScreenPixel(61, 234), Argb(255, 0, 0));
  Step();
  EXPECT_EQ(GameState.target_bar_timer, 0);
  Step();
  EXPECT_NE(ScreenPixel(61, 234), Argb(255, 0, 0));
}

TEST(field_Draw, MapCellsFollowTheCameraOffset) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(3, 200, 120);  // column c of map 3 shows tile c mod 40
  GameState.visible = 0;
  struct Case {
    double cam_x;
    int screen_x, column;
  } cases[] = {
      {13.5, 18, 1},  // cx0 1, ox 11: column 1 spans x 11..18
      {13.5, 19, 2},
      {0, 16, 0},
      {0, 24, 1},
      {8, 16, 1},
      {100, 303, 48},  // 100 + 287 = 387: cell 48
  };
  for (const Case& c : cases) {
    FieldView.cam_x = c.cam_x;
    FieldView.cam_y = 64;
    // the heroine (not drawn) in the middle of the view: the camera stays
    GameState.x = c.cam_x + 136;
    GameState.y = 64 + 80;
    Step();
    EXPECT_EQ(ScreenPixel(c.screen_x, 100), TileColour(c.column % 40)) << c.cam_x << " " << c.screen_x;
  }
}
