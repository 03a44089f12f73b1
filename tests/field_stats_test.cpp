// The level table's reading rule and the per-frame update of the heroine's
// statistics.
#include <gtest/gtest.h>

#include <string>

#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/title.h"

namespace {

// Boots with the given level.csv (or none) and returns after the title.
void BootWithLevels(const std::string* csv) {
  // Map 0 is always written as the same 2 x 1 map, so only level.csv changes between boots; a null
  // csv leaves level.csv out of the folder.
  std::string dir = ScratchData();
  if (csv != nullptr) WriteDataFile(dir, "level/level.csv", *csv);
  WriteDataFile(dir, "map/0/map.dat", "00\n");
  ASSERT_TRUE(BootGame(dir));
}

// Row i holds 10 * i in column 1, so Rows(130) puts 990 in row 99, the last row the table keeps.
std::string Rows(int n) {
  std::string s;
  for (int i = 0; i < n; i++) {
    s += std::to_string(i) + "," + std::to_string(10 * i) + ",3,4,5\n";
  }
  return s;
}

}  // namespace

// Cases are read through LevelValue(column, row). In "empty line shifts" the expected 1 at column
// 1 of row 1 shows the next line's values starting one column later. In "field cut after 64 bytes"
// the 7 after the 64 bytes is read as column 1.
TEST(field_LevelTable, ReadingRule) {
  struct Case {
    const char* name;
    std::string csv;
    int last_row;
    int row, column, value;  // one cell to check
  } cases[] = {
      {"comment line first", "/ lv,next,hp,at,df\n0,0,0,0,0\n1,10,20,5,3\n", 1, 1, 2, 20},
      {"empty line shifts", "0,0,0,0,0\n\n1,10,20,5,3\n", 1, 1, 1, 1},
      {"field cut after 64 bytes", std::string(64, 'x') + "7,2,3,4\n", 0, 0, 1, 7},
      {"comment inside a field", "0,0,0,0,12/note\n5\n", 0, 0, 4, 5},
      {"sign and trailing text", "-5,+3,4abc,,9\n", 0, 0, 0, -5},
      {"sign and trailing text", "-5,+3,4abc,,9\n", 0, 0, 2, 4},
      {"empty field", "-5,+3,4abc,,9\n", 0, 0, 3, 0},
      {"incomplete row dropped", "1,2,3,4,5\n6,7", 0, 1, 1, 0},
      {"comment at end of file", "1,2,3,4,5\n/ the end", 0, 0, 4, 5},
      {"more than 100 rows", Rows(130), 99, 99, 1, 990},
      {"huge value saturates", "99999999999999,0,0,0,0\n", 0, 0, 0, 2147483647},
      {"no line end at all", "1,2,3,4,5", -1, 0, 3, 4},
  };
  // Every case boots again, so nothing from an earlier table carries over.
  for (const Case& c : cases) {
    BootWithLevels(&c.csv);
    EXPECT_EQ(LevelTable.last_row, c.last_row) << c.name;
    EXPECT_EQ(LevelValue(c.column, c.row), c.value) << c.name;
  }
}

// Row 100 and column 5 lie outside the table and also read 0.
TEST(field_LevelTable, MissingFileReportsAndLeavesZeros) {
  BootWithLevels(nullptr);
  EXPECT_TRUE(ConsoleContains("level read error\n"));
  EXPECT_EQ(LevelTable.last_row, -1);
  EXPECT_EQ(LevelValue(1, 1), 0);
  EXPECT_EQ(LevelValue(1, 100), 0);
  EXPECT_EQ(LevelValue(5, 1), 0);
}

// InitNewGame runs before each test. Sound requests 4 and 5 are cleared afterwards, so a test sees
// only the requests its own updates make.
class field_Stats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BootGame(FixtureData("field")));
    InitNewGame();
    sound_request[4] = sound_request[5] = 0;
  }
};

TEST_F(field_Stats, NewGameTakesLevelOne) {
  EXPECT_EQ(GameState.level, 1);
  EXPECT_EQ(GameState.next_exp, 10);
  EXPECT_EQ(GameState.hp, 20);
  EXPECT_EQ(GameState.max_hp, 20);
  EXPECT_EQ(GameState.hp_shown, 20);
  EXPECT_EQ(GameState.base_attack, 5);
  EXPECT_EQ(GameState.base_defence, 3);
  EXPECT_EQ(GameState.gold, 100);
  EXPECT_EQ(GameState.x, 392);
  EXPECT_EQ(GameState.y, 40);
  EXPECT_EQ(GameState.item_owned[0], 1);
}

// An exp of 35 passes two thresholds, but each call raises the level by one. The first call takes
// 1 to 2, setting max_hp to 30 and refilling hp. The second takes 2 to 3. The third stays at 3.
// Gold and exp are both clipped to 65536.
TEST_F(field_Stats, CapsAndOneLevelPerFrame) {
  GameState.exp = 35;  // past the thresholds of levels 1 (10) and 2 (30)
  GameState.gold = 70000;
  GameState.hp = 3;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.level, 2);
  EXPECT_EQ(GameState.hp, 30);
  EXPECT_EQ(GameState.max_hp, 30);
  EXPECT_EQ(GameState.next_exp, 30);
  EXPECT_EQ(GameState.gold, 65536);
  EXPECT_EQ(sound_request[4], 1);
  sound_request[4] = 0;
  GameState.hp = 3;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.level, 3);
  EXPECT_EQ(GameState.hp, 40);
  EXPECT_EQ(GameState.exp, 35);  // thresholds are cumulative
  EXPECT_EQ(sound_request[4], 1);
  sound_request[4] = 0;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.level, 3);
  EXPECT_EQ(sound_request[4], 0);

  GameState.exp = 70000;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.exp, 65536);
  EXPECT_EQ(GameState.level, 4);
}

// The last row of the table (level 5) must never lead to a level of zeros.
TEST_F(field_Stats, NoLevelBeyondTheLastRow) {
  // A next_exp of 0 on the last row does not lead to a level-up into an all-zero row: level, hp
  // and dead stay as they were.
  GameState.level = 5;
  GameState.next_exp = 0;
  GameState.exp = 100;
  GameState.max_hp = 60;
  GameState.hp = 60;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.level, 5);
  EXPECT_EQ(GameState.hp, 60);
  EXPECT_EQ(GameState.dead, 0);
}

// An idle_count of 89 gives nothing and 90 gives one point. Maps 101, 200, 501, 900 and 726 give
// none, and map 150 needs held_item 4. event_lock stops regeneration in both of its cases.
// idle_count is 85 after every case.
TEST_F(field_Stats, RegenerationRules) {
  struct Case {
    int map, held_item, event_lock, regen;
  } cases[] = {
      {0, 0, 0, 1},   {150, 0, 0, 0}, {150, 4, 0, 1}, {101, 0, 0, 0}, {200, 0, 0, 0},
      {201, 0, 0, 1}, {501, 0, 0, 0}, {900, 0, 0, 0}, {901, 0, 0, 1}, {726, 4, 0, 0},
      {0, 0, 1, 0},   {150, 4, 1, 0},
  };
  for (const Case& c : cases) {
    GameState.map_id = c.map;
    GameState.held_item = c.held_item;
    GameState.event_lock = c.event_lock;
    GameState.max_hp = 20;
    GameState.hp = 10;
    GameState.idle_count = 89;
    UpdatePlayerStats();
    EXPECT_EQ(GameState.hp, 10) << c.map;
    GameState.idle_count = 90;
    UpdatePlayerStats();
    EXPECT_EQ(GameState.hp, 10 + c.regen) << c.map << " " << c.held_item << " " << c.event_lock;
    EXPECT_EQ(GameState.idle_count, 85);
  }
  GameState.map_id = 0;
  GameState.event_lock = 0;
  GameState.hp = 20;
  GameState.idle_count = 90;
  UpdatePlayerStats();
  EXPECT_EQ(GameState.hp, 20);  // never above max_hp
}

// After hp drops from 20 to 10, hp_shown stays at 20 through F+25. It falls 3 a frame from F+29
// (17, 14, 11), reaches 8 at F+32, then equals hp from F+33.
TEST_F(field_Stats, TrailingHpTimeline) {
  GameState.hp = GameState.hp_prev = GameState.hp_shown = 20;
  GameState.hp_shown_delay = 0;
  // the hit lands before the update of frame F (= frame 0 here)
  GameState.hp = 10;
  const int want[] = {10, 10, 10, 7, 4, 1, -2, 0, 0};  // hp_shown - hp at F+26 .. F+34
  for (int f = 0; f <= 34; f++) {
    UpdatePlayerStats();
    if (f < 26) {
      EXPECT_EQ(GameState.hp_shown, 20) << "F+" << f;
    } else {
      EXPECT_EQ(GameState.hp_shown - GameState.hp, want[f - 26]) << "F+" << f;
    }
  }
  // a rise comes up at once once the delay has run out
  GameState.hp = 15;
  for (int f = 0; f < 30; f++) UpdatePlayerStats();
  EXPECT_EQ(GameState.hp_shown, 15);
}

// Standing gives frame 3 * dir. Moving adds a step that comes from walk_count: dir 2 with 3 gives
// 7, dir 3 with 8 or 15 gives 11, and with 16 gives 10.
TEST_F(field_Stats, AnimationCell) {
  struct Case {
    int dir, walk_count, moved, frame;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 3}, {2, 3, 1, 7}, {3, 8, 1, 11}, {3, 15, 1, 11}, {3, 16, 1, 10}};
  for (const Case& c : cases) {
    GameState.dir = c.dir;
    GameState.walk_count = c.walk_count;
    GameState.moved = c.moved;
    UpdatePlayerStats();
    EXPECT_EQ(GameState.frame, c.frame) << c.dir << " " << c.walk_count;
  }
}

// Death at frame F (the frame whose update sets `dead`), game over at F + 72.
TEST(field_Death, FadesOutAndEndsInGameOver) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  // hp 0 at the start of frame F sets dead there. The loop then counts the 72 frames until
  // SCENE_GAME_OVER, when dead has reached 11 and the heroine is hidden.
  GameState.hp = 0;
  ClearSounds();
  ASSERT_TRUE(Step());  // frame F
  EXPECT_EQ(GameState.dead, 1);
  EXPECT_EQ(GameState.hp, 0);
  int frames = 0;
  while (func_state != SCENE_GAME_OVER && frames < 200) {
    Step();
    frames++;
  }
  EXPECT_EQ(frames, 72);
  EXPECT_EQ(GameState.visible, 0);
  EXPECT_EQ(GameState.dead, 11);
  // the menu button does nothing for a dead heroine
  func_state = SCENE_FIELD_PLAY;
  PressKey(KEY_X);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
}
