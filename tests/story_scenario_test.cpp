// The story on the real frame loop: talking, warping, a locked door, the
// menu's status screen, and saving and loading a live game.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "combat/enemies.h"
#include "combat/shots.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/frame_loop.h"
#include "story/events.h"
#include "story/message.h"
#include "story/pause_menu.h"
#include "story/save_file.h"

namespace {

// A key pressed for one frame and released for the next, so that the next
// tap of the same key counts as a fresh press.
void Tap(int key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    PressKey(key);
    Step();
  }
}

// Walks with `key` held until the scene becomes `scene`.
bool WalkUntil(int key, int scene, int max_frames = 300) {
  HoldKey(key);
  bool reached = RunUntilScene(scene, max_frames);
  ReleaseAllKeys();
  return reached;
}

std::string SaveBytes() {
  std::ifstream in(GameDir() + "/savedata.sav", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteSave(const std::string& bytes) {
  std::ofstream(GameDir() + "/savedata.sav", std::ios::binary) << bytes;
}

// Menu entry n (0 equipment .. 4 load) chosen from the field.
void ChooseMenuEntry(int n) {
  Tap(KEY_X);
  ASSERT_EQ(func_state, SCENE_PAUSE_MENU);
  Tap(KEY_DOWN, n);
  Tap(KEY_Z);
}

uint32_t DigitColour(int d) { return 0xFF000000u | 200u << 16 | uint32_t(10 + 20 * d) << 8 | 77u; }

}  // namespace

TEST(StoryScenario, TalkingPageByPage) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 80, 64);
  progress() = 3;  // a conversation of two pages
  ASSERT_TRUE(WalkUntil(KEY_UP, SCENE_MESSAGE_SHOW));
  EXPECT_EQ(MessageBuffer.message_event, 1);
  EXPECT_DOUBLE_EQ(GameState.y, GameState.prev_y);  // outside the old cat again
  Step();
  EXPECT_TRUE(SoundPlayed(1));
  EXPECT_EQ(MessageBuffer.finished, 0);
  int pages = 1;
  while (func_state == SCENE_MESSAGE_SHOW && pages < 20) {
    int start = MessageBuffer.page_start;
    Tap(KEY_Z);
    if (func_state == SCENE_MESSAGE_SHOW) {
      EXPECT_GT(MessageBuffer.page_start, start);
      ++pages;
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  RunFrames(10);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);  // closing does not touch him again
}

TEST(StoryScenario, WarpArrivesOnTheOtherMapAfterTheFades) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 84, 80);
  ASSERT_TRUE(WalkUntil(KEY_DOWN, SCENE_WARP_FADE_OUT));
  EXPECT_EQ(FieldView.warp_map, 119);
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 400));
  EXPECT_EQ(GameState.map_id, 119);
  EXPECT_DOUBLE_EQ(GameState.x, 24.0);
  EXPECT_DOUBLE_EQ(GameState.y, 48.0);
  EXPECT_EQ(EventTable[2].active, 1);  // the cave door, from the cave's own list
  EXPECT_DOUBLE_EQ(EventTable[2].x, 96.0);
}

TEST(StoryScenario, LockedDoorWithoutAndWithTheKey) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(119, 24, 48);
  ASSERT_TRUE(WalkUntil(KEY_RIGHT, SCENE_MESSAGE_SHOW));
  EXPECT_STREQ(MessageBuffer.lines[0], "扉が邪魔で先に進めない");
  EXPECT_EQ(MessageBuffer.last_line, 0);
  Step();
  Tap(KEY_Z);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(EventTable[2].active, 1);
  EXPECT_LT(GameState.x, 84.0);

  // The key found, and chosen in the item screen.
  GameState.item_owned[3] = 1;
  ChooseMenuEntry(1);
  ASSERT_EQ(func_state, SCENE_ITEM_SCREEN);
  Tap(KEY_RIGHT, 3);
  Tap(KEY_Z);
  EXPECT_EQ(GameState.held_item, 3);
  Tap(KEY_X);
  Tap(KEY_X);
  ASSERT_EQ(func_state, SCENE_FIELD_PLAY);

  ClearSounds();
  ASSERT_TRUE(WalkUntil(KEY_RIGHT, SCENE_MESSAGE_SHOW));
  EXPECT_STREQ(MessageBuffer.lines[0], "洞窟の鍵を使って扉が開いた！");
  Step();
  EXPECT_TRUE(SoundPlayed(15));
  Tap(KEY_Z);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_EQ(EventTable[2].active, 0);
  EXPECT_EQ(GameState.story_flags[102], 1);
  HoldKey(KEY_RIGHT);
  RunFrames(60);
  ReleaseAllKeys();
  EXPECT_GT(GameState.x, 104.0);  // through the doorway
}

TEST(StoryScenario, StatusScreenShowsLevelAndGoldDigits) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 80, 80);
  RunFrames(2);
  ChooseMenuEntry(2);
  ASSERT_EQ(func_state, SCENE_STATUS_SCREEN);
  Step();
  // level 1 as 0 1; gold 100 as 0 0 1 0 0 (the last digit at x 229)
  EXPECT_EQ(ScreenPixel(221 + 3, 79 + 3), DigitColour(0));
  EXPECT_EQ(ScreenPixel(229 + 3, 79 + 3), DigitColour(1));
  const int gold[5] = {0, 0, 1, 0, 0};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ScreenPixel(197 + 8 * k + 3, 93 + 3), DigitColour(gold[k])) << "gold digit " << k;
  Tap(KEY_X);
  EXPECT_EQ(func_state, SCENE_PAUSE_MENU);
}

TEST(StoryScenario, HeldAndEquippedMarksStayOnTheirCells) {
  const uint32_t kMark = 0xFFFF00FFu, kCursor = 0xFF00FFFFu;
  auto item_colour = [](int i) { return 0xFF000000u | 30u << 16 | uint32_t(5 * i) << 8 | 150u; };
  auto clothes_colour = [](int i) { return 0xFF000000u | 60u << 16 | uint32_t(10 * i) << 8 | 180u; };
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 80, 80);
  GameState.item_owned[12] = 1;
  GameState.held_item = 12;  // row 1, column 3: the cell at (117, 81)
  RunFrames(2);
  ChooseMenuEntry(1);
  ASSERT_EQ(func_state, SCENE_ITEM_SCREEN);
  Tap(KEY_RIGHT, 3);
  Tap(KEY_DOWN);
  EXPECT_EQ(ScreenPixel(116, 80), kCursor);
  EXPECT_EQ(ScreenPixel(119, 83), kMark);
  EXPECT_EQ(ScreenPixel(130, 95), item_colour(12));
  EXPECT_NE(ScreenPixel(28 + 10, 52 + 10), item_colour(1));  // not owned: no picture
  Tap(KEY_RIGHT);
  EXPECT_EQ(ScreenPixel(146, 80), kCursor);
  EXPECT_NE(ScreenPixel(116, 80), kCursor);
  EXPECT_EQ(ScreenPixel(119, 83), kMark);  // the mark stays behind
  Tap(KEY_X);
  Tap(KEY_X);

  // Clothes: the mark moves to the piece put on.
  GameState.clothes_owned[1] = 1;
  ChooseMenuEntry(0);
  ASSERT_EQ(func_state, SCENE_EQUIPMENT_SCREEN);
  EXPECT_EQ(ScreenPixel(27 + 2, 101 + 2), kMark);
  EXPECT_EQ(ScreenPixel(57 + 10, 102 + 10), clothes_colour(1));
  Tap(KEY_DOWN);
  Tap(KEY_RIGHT);
  Tap(KEY_Z);
  EXPECT_EQ(GameState.clothes, 1);
  EXPECT_EQ(ScreenPixel(57 + 2, 101 + 2), kMark);
  EXPECT_NE(ScreenPixel(27 + 2, 101 + 2), kMark);
}

TEST(StoryScenario, SaveAndLoadALiveGame) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 80, 80);
  GameState.hp = 17;
  GameState.story_flags[101] = 1;
  GameState.story_flags[0] = 3;
  EventTable[0].x += 8;  // a moved event
  // An enemy that stands still and a frozen shot, far from the heroine.
  EnemyRecord& en = EnemyTable[4];
  en.active = 1;
  en.behaviour = 99;
  en.x = 150;
  en.y = 20;
  en.hp = 33;
  en.width = en.height = 16;
  en.hit_w = en.hit_h = 16;
  ShotRecord& shot = ShotTable[9];
  shot.active = 1;
  shot.motion = 99;
  shot.x = 160;
  shot.y = 100;
  HoldKey(KEY_LEFT);
  RunFrames(20);
  ReleaseAllKeys();
  Step();

  ChooseMenuEntry(3);
  ASSERT_EQ(func_state, SCENE_SAVE_CONFIRM);
  static GameStateRecord game;
  static EventRecord events[EVENT_SLOTS];
  static EnemyRecord enemies[ENEMY_SLOTS];
  static ShotRecord shots[SHOT_SLOTS];
  game = GameState;
  std::memcpy(events, EventTable, sizeof events);
  std::memcpy(enemies, EnemyTable, sizeof enemies);
  std::memcpy(shots, ShotTable, sizeof shots);
  Tap(KEY_Z);
  EXPECT_EQ(func_state, SCENE_SAVE_DONE);
  std::string bytes = SaveBytes();
  ASSERT_EQ(bytes.size(), size_t(SAVE_FILE_BYTES));
  EXPECT_EQ(std::memcmp(bytes.data(), &game, sizeof game), 0);
  Tap(KEY_Z);
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);

  // Leave for the cave, then load.
  GameState.hp = 40;
  GameState.x = 84;
  GameState.y = 80;
  ASSERT_TRUE(WalkUntil(KEY_DOWN, SCENE_WARP_FADE_OUT));
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 400));
  ASSERT_EQ(GameState.map_id, 119);
  ChooseMenuEntry(4);
  Tap(KEY_Z);
  ASSERT_EQ(func_state, SCENE_LOAD_FADE_OUT);
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_FADE_IN, 400));

  EXPECT_EQ(GameState.map_id, 8);
  EXPECT_DOUBLE_EQ(GameState.x, game.x);
  EXPECT_DOUBLE_EQ(GameState.y, game.y);
  EXPECT_EQ(GameState.hp, game.hp);
  EXPECT_EQ(std::memcmp(GameState.story_flags, game.story_flags, sizeof game.story_flags), 0);
  for (int i = 0; i < EVENT_SLOTS; ++i) {
    EXPECT_EQ(EventTable[i].active, events[i].active) << "event " << i;
    EXPECT_DOUBLE_EQ(EventTable[i].x, events[i].x) << "event " << i;
    EXPECT_DOUBLE_EQ(EventTable[i].y, events[i].y) << "event " << i;
  }
  EXPECT_EQ(std::memcmp(EnemyTable, enemies, sizeof enemies), 0);
  EXPECT_EQ(std::memcmp(ShotTable, shots, sizeof shots), 0);
  EXPECT_EQ(EnemyTable[4].hp, 33);
  EXPECT_EQ(ShotTable[9].active, 1);
  ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 200));
}

TEST(StoryScenario, DamagedSaveFilesLoadWithoutHarm) {
  ASSERT_TRUE(BootGame(FixtureData("story")));
  StartOnMap(8, 80, 80);
  ChooseMenuEntry(3);
  Tap(KEY_Z);
  Tap(KEY_Z);
  const std::string good = SaveBytes();
  ASSERT_EQ(good.size(), size_t(SAVE_FILE_BYTES));

  std::string hostile = good;
  auto put32 = [&](size_t offset, int32_t v) { std::memcpy(&hostile[offset], &v, 4); };
  put32(176, 1000);                      // weapon
  put32(668, -9);                        // held item
  put32(692, 5000);                      // boss slot
  put32(1728, 123456);                   // a map that does not exist
  put32(1800 + 1 * 200 + 8, 74);         // event picture
  put32(1800 + 1 * 200 + 124, 40);       // event facing
  put32(21800 + 0 * 248 + 108, 1);       // enemy active ...
  put32(21800 + 0 * 248 + 8, 4000);      // ... with a picture out of range
  put32(21800 + 0 * 248 + 132, 77);      // behaviour
  put32(46600 + 0 * 176 + 72, 1);        // shot active ...
  put32(46600 + 0 * 176 + 92, -4);       // ... with a motion out of range
  put32(46600 + 0 * 176 + 8, 99);        // and a picture out of range
  std::mt19937 random(7);
  std::string noise(SAVE_FILE_BYTES, '\0');
  for (char& c : noise) c = static_cast<char>(random());

  // A cut file is refused before anything is reset (the menu's load needs a
  // whole save); the others load and must do no harm.
  struct File {
    const char* name;
    std::string bytes;
    bool loads;
  };
  const File files[] = {
      {"hostile indices", hostile, true},
      {"truncated", good.substr(0, 30000), false},
      {"random bytes", noise, true},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    StartOnMap(8, 80, 80);
    WriteSave(file.bytes);
    ChooseMenuEntry(4);
    Tap(KEY_Z);
    if (!file.loads) {
      EXPECT_EQ(func_state, SCENE_LOAD_CONFIRM);
      EXPECT_EQ(GameState.map_id, 8);
      EXPECT_EQ(GameState.x, 80);
      continue;
    }
    ASSERT_EQ(func_state, SCENE_LOAD_FADE_OUT);
    RunFrames(200);
    // Every screen of the menu over whatever was loaded.
    for (int entry = 0; entry < 3; ++entry) {
      ReleaseAllKeys();
      func_state = SCENE_FIELD_PLAY;
      GameState.hp = 10;
      GameState.event_lock = 0;
      ChooseMenuEntry(entry);
      RunFrames(3);
    }
    EXPECT_FALSE(LoopEnded());
  }
}
