// The program on the repository's own data: boot, title, a new game.
#include <gtest/gtest.h>

#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

TEST(shell_RealData, BootsToTheTitleAndStartsANewGame) {
  ASSERT_TRUE(BootGame(RepoData()));
  EXPECT_GT(title_frame_image, 0);
  EXPECT_GT(main_frame_image, 0);
  EXPECT_GT(font_main, 0);
  ASSERT_TRUE(StartFromTitle(0));
  EXPECT_EQ(GameState.map_id, 0);
  EXPECT_GE(FieldView.map_w, 36);
  EXPECT_GE(FieldView.map_h, 22);
  EXPECT_EQ(GameState.level, 1);
  EXPECT_GT(GameState.hp, 0);
  // the start cell is open ground and the heroine can take a step
  HoldKey(KEY_DOWN);
  RunFrames(5);
  ReleaseAllKeys();
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_GT(GameState.y, 40);
}
