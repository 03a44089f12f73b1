// Movement, collision, the damaging floor and the camera, through real frames
// of field play on the fixture maps (map 0: 60 x 30 cells inside walls, a wall
// block at cells 10..11 x 10..11; map 750 and 650: tile 5 over cells 4..29 x 4..19).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "field/map.h"
#include "field/player_move.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"

namespace {

struct MoveCase {
  const char* name;
  int map;
  double x, y;
  std::vector<int> keys;
  int event_lock;
  int held_item;
  double want_x, want_y;
  int want_dir;
  int want_steps;  // walk_count after the frame (it starts at 0)
  int want_hp_loss;
};

const double kDiag = 2.0 / std::sqrt(2.0);

}  // namespace

TEST(field_Move, OneFrameCases) {
  const MoveCase cases[] = {
      {"diagonal, up wins the facing", 0, 100, 100, {KEY_LEFT, KEY_UP}, 0, 0,
       100 - kDiag, 100 - kDiag, 0, 2, 0},
      {"walk", 0, 100, 100, {KEY_RIGHT}, 0, 0, 102, 100, 3, 1, 0},
      {"run", 0, 100, 100, {KEY_RIGHT, KEY_A}, 0, 0, 104, 100, 3, 1, 0},
      {"run under event_lock walks", 0, 100, 100, {KEY_RIGHT, KEY_A}, 1, 0, 102, 100, 3, 1, 0},
      {"left and right together", 0, 100, 100, {KEY_LEFT, KEY_RIGHT}, 0, 0, 100, 100, 2, 2, 0},
      {"wall left: slides down", 0, 94.5, 80, {KEY_LEFT, KEY_DOWN}, 0, 0, 94.5, 80 + kDiag, 1, 1,
       0},
      {"hit box edge on the cell border blocks", 0, 65, 80, {KEY_RIGHT}, 0, 0, 65, 80, 3, 0, 0},
      {"hit box edge just short of it", 0, 64.9, 80, {KEY_RIGHT}, 0, 0, 66.9, 80, 3, 1, 0},
      {"no buttons", 0, 100, 100, {}, 0, 0, 100, 100, 1, 0, 0},
      {"damaging floor", 750, 80, 80, {KEY_RIGHT}, 0, 0, 82, 80, 3, 1, 1},
      {"iron shoes", 750, 80, 80, {KEY_RIGHT}, 0, 20, 82, 80, 3, 1, 0},
      {"tile 5 outside the towers", 650, 80, 80, {KEY_RIGHT}, 0, 0, 82, 80, 3, 1, 0},
      {"standing on the floor costs nothing", 750, 80, 80, {}, 0, 0, 80, 80, 1, 0, 0},
  };
  ASSERT_TRUE(BootGame(FixtureData("field")));
  for (const MoveCase& c : cases) {
    StartOnMap(c.map, c.x, c.y);
    GameState.event_lock = c.event_lock;
    GameState.held_item = c.held_item;
    GameState.walk_count = 0;
    floor_timer = 0;
    int hp = GameState.hp;
    ReleaseAllKeys();
    for (int key : c.keys) HoldKey(key);
    ASSERT_TRUE(Step());
    EXPECT_DOUBLE_EQ(GameState.x, c.want_x) << c.name;
    EXPECT_DOUBLE_EQ(GameState.y, c.want_y) << c.name;
    EXPECT_EQ(GameState.dir, c.want_dir) << c.name;
    EXPECT_EQ(GameState.walk_count, c.want_steps) << c.name;
    EXPECT_EQ(GameState.moved, c.want_steps > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(hp - GameState.hp, c.want_hp_loss) << c.name;
    EXPECT_DOUBLE_EQ(GameState.prev_x, c.x) << c.name;
  }
  ReleaseAllKeys();
}

TEST(field_Move, DamagingFloorPacesOnePointPerThirtyProbes) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(750, 80, 80);
  floor_timer = 0;
  int hp = GameState.hp;
  // eight probes on tile 5: the first deals the point, the rest count down
  EXPECT_EQ(CheckPlayerCollision(0, 80, 80), 0);
  EXPECT_EQ(GameState.hp, hp - 1);
  EXPECT_EQ(floor_timer, 22);
  for (int i = 0; i < 2; i++) CheckPlayerCollision(0, 80, 80);
  EXPECT_EQ(GameState.hp, hp - 1);
  EXPECT_EQ(floor_timer, 6);
  CheckPlayerCollision(0, 80, 80);  // reaches 0 at the sixth probe
  EXPECT_EQ(GameState.hp, hp - 2);
  EXPECT_EQ(floor_timer, 28);
}

TEST(field_Move, DeadHeroineNeitherTurnsNorMoves) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 100, 100);
  GameState.dead = 1;
  GameState.dir = 1;
  HoldKey(KEY_LEFT);
  Step();
  ReleaseAllKeys();
  EXPECT_EQ(GameState.x, 100);
  EXPECT_EQ(GameState.dir, 1);
}

TEST(field_Camera, ResetCases) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  struct Case {
    int map;
    double x, y, cam_x, cam_y;
  } cases[] = {
      {0, 392, 40, 480 - 288, 0},  // clamped right and top on the 60 x 30 map
      {0, 200, 120, 200 + 8 - 144, 120 + 8 - 88},
      {0, 8, 8, 0, 0},
      {1, 100, 30, 240 - 288, 80 - 176},  // 30 x 10 cells: negative after the lower clamp
  };
  for (const Case& c : cases) {
    StartOnMap(c.map, c.x, c.y);
    EXPECT_DOUBLE_EQ(FieldView.cam_x, c.cam_x) << c.map << " " << c.x;
    EXPECT_DOUBLE_EQ(FieldView.cam_y, c.cam_y) << c.map << " " << c.x;
  }
}

TEST(field_Camera, FollowCases) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  struct Case {
    double cam_x, cam_y, x, y, want_x, want_y;
  } cases[] = {
      {100, 2, 200, 62, 100, 0},       // up by 2 only, to 0
      {100, 50, 200, 130, 100, 50},    // inside the margins: still
      {100, 50, 140, 130, 76, 50},     // 24 pixels to the left
      {100, 50, 310, 130, 102, 50},    // right: gap 62 -> 2
      {150, 50, 460, 130, 192, 50},    // right edge of the map holds it at 480 - 288
      {100, 40, 200, 136, 100, 40},    // bottom gap exactly 64
      {100, 60, 200, 200, 100, 64},    // bottom edge: 240 - 176
  };
  for (const Case& c : cases) {
    FieldView.cam_x = c.cam_x;
    FieldView.cam_y = c.cam_y;
    GameState.x = c.x;
    GameState.y = c.y;
    FollowCamera();
    EXPECT_DOUBLE_EQ(FieldView.cam_x, c.want_x) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(FieldView.cam_y, c.want_y) << c.x << "," << c.y;
  }
}
