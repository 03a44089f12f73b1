// The title, the three ways of starting, game over and the endings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "combat/enemies.h"
#include "field/map.h"
#include "field/player_state.h"
#include "harness.h"
#include "shell/ending.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/title.h"
#include "story/message.h"
#include "story/save_file.h"

namespace {

// An opaque colour as the screen reads it back: alpha FF, then the red, green and blue bytes.
uint32_t Argb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// story_flags[index] as stored in savedata.sav of the current boot.
int32_t SavedFlag(int index) {
  // Flags start at byte 700, four bytes each, so flag 99 is read at byte 1096; -12345 marks a
  // missing file or a short read.
  FILE* f = fopen((GameDir() + "/savedata.sav").c_str(), "rb");
  if (f == nullptr) return -12345;
  int32_t value = -12345;
  fseek(f, 700 + 4 * index, SEEK_SET);
  if (fread(&value, 4, 1, f) != 1) value = -12345;
  fclose(f);
  return value;
}

}  // namespace

// The menu has two entries that wrap, and three once story_flags[99] is 1. Down twice from entry 0
// comes back to 0 without the mark and lands on 2 with it, and Up from 0 goes to the last entry;
// each move plays sound 0.
TEST(shell_Title, EntriesAndCursorWrap) {
  struct Case {
    int cleared;
    std::vector<int> keys;
    int cursor;
  } cases[] = {
      {0, {KEY_DOWN}, 1},
      {0, {KEY_DOWN, KEY_DOWN}, 0},
      {0, {KEY_UP}, 1},
      {1, {KEY_DOWN, KEY_DOWN}, 2},
      {1, {KEY_DOWN, KEY_DOWN, KEY_DOWN}, 0},
      {1, {KEY_UP}, 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(BootGame(FixtureData("field")));
    GameState.story_flags[99] = c.cleared;
    ClearSounds();
    for (int key : c.keys) {
      PressKey(key);
      Step();
    }
    EXPECT_EQ(title_cursor, c.cursor) << c.cleared << " " << c.keys.size();
    EXPECT_EQ(SoundPlayCount(0), static_cast<int>(c.keys.size()));
    EXPECT_EQ(func_state, SCENE_TITLE_MENU);
    // the arrow beside the chosen entry, the third entry only once cleared
    EXPECT_EQ(ScreenPixel(12, 24 + 17 * c.cursor), Argb(255, 128, 0));
    EXPECT_EQ(ScreenPixel(60, 20 + 34 + 8) == Argb(250, 250, 200), c.cleared == 1);
  }
}

// With confirm and Up in the same frame, the game starts from entry 0 even though the cursor ends
// on 1, so the confirm is judged before the move; both sounds play.
TEST(shell_Title, ConfirmAndUpInOneFrame) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  ClearSounds();
  HoldKey(KEY_Z);
  HoldKey(KEY_UP);
  Step();
  ReleaseAllKeys();
  EXPECT_EQ(func_state, SCENE_NEW_GAME_START);
  EXPECT_EQ(title_cursor, 1);
  EXPECT_TRUE(SoundPlayed(1));
  EXPECT_TRUE(SoundPlayed(0));
}

// A new game opens map 0 at (392, 40) at level 1, with a map width of 60 and music 1.
TEST(shell_Title, NewGameWalksIntoTheField) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  ASSERT_TRUE(StartFromTitle(0));
  EXPECT_EQ(GameState.map_id, 0);
  EXPECT_EQ(GameState.x, 392);
  EXPECT_EQ(GameState.y, 40);
  EXPECT_EQ(GameState.level, 1);
  EXPECT_EQ(FieldView.map_w, 60);
  EXPECT_EQ(music_request, 1);
}

// "Continue" needs a whole save: without one the press is refused with the
// refusal sound and the title stays; with one play resumes where it was saved.
TEST(shell_Title, ContinueNeedsAWholeSave) {
  struct Case {
    const char* name;
    long save_bytes;  // -1: no file
    bool continues;
  } cases[] = {
      {"no save file", -1, false},
      {"empty file", 0, false},
      {"cut after the heroine's record", 1800, false},
      {"cut one byte short", SAVE_FILE_BYTES - 1, false},
      {"whole save", SAVE_FILE_BYTES, true},
  };
  // Each case boots afresh and the fixture has no save at boot, so the missing-save message is
  // printed every time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BootGame(FixtureData("field")));
    EXPECT_TRUE(ConsoleContains("セーブデータがありません\n"));
    const std::string path = GameDir() + "/savedata.sav";
    if (c.save_bytes >= 0) {
      StartOnMap(2, 160, 40);
      GameState.level = 3;
      WriteSaveFile();
      // The save is written whole and then cut to the case's length; cut after 1800 bytes or one
      // byte short, it counts as no save.
      ASSERT_EQ(truncate(path.c_str(), c.save_bytes), 0);
      func_state = SCENE_TITLE_RESET;  // the title reads the save again
      ASSERT_TRUE(RunUntilScene(SCENE_TITLE_MENU, 3));
      RunFrames(2);
    }
    PressKey(KEY_DOWN);
    ASSERT_EQ(title_cursor, 1);
    ClearSounds();
    PressKey(KEY_Z);
    // Sound 16 is the refusal and sound 1 the accepted confirm; exactly one of the two plays.
    EXPECT_EQ(SoundPlayed(16), !c.continues);
    EXPECT_EQ(SoundPlayed(1), c.continues);
    if (c.continues) {
      ASSERT_TRUE(RunUntilScene(SCENE_FIELD_PLAY, 200));
      EXPECT_EQ(GameState.map_id, 2);
      EXPECT_EQ(GameState.x, 160);
      EXPECT_EQ(GameState.y, 40);
      EXPECT_EQ(GameState.level, 3);
      EXPECT_EQ(FieldView.map_w, 60);
      continue;
    }
    // Nothing starts: the title keeps its place, the arrow still on "continue".
    for (int i = 0; i < 40; i++) {
      ASSERT_TRUE(Step());
      ASSERT_EQ(func_state, SCENE_TITLE_MENU) << "frame " << i;
    }
    EXPECT_EQ(ScreenPixel(12, 24 + 17), Argb(255, 128, 0));
    // and the other entries still start
    ASSERT_TRUE(StartFromTitle(0));
    EXPECT_EQ(GameState.x, 392);
  }
}

// New game plus keeps level 3 with its experience and max hp, refills hp to that max, and sets
// base stats 11 and 7 for level 3. It keeps item 35, drops the other items and the weapons, gives
// item 0, resets gold to 100, clears the story flags including the cleared mark, and resets the
// enemy table.
TEST(shell_Title, NewGamePlusKeepsLevelExperienceAndThePendant) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  // as a cleared save would have left the state in scene 10
  GameState.story_flags[99] = 1;
  GameState.story_flags[40] = 7;
  GameState.level = 3;
  GameState.exp = 45;
  GameState.next_exp = 60;
  GameState.max_hp = 40;
  GameState.hp = 12;
  GameState.hp_prev = 12;
  GameState.gold = 5000;
  GameState.item_owned[35] = 1;
  GameState.item_owned[7] = 1;
  GameState.weapon_owned[3] = 1;
  GameState.weapon = 3;
  GameState.map_id = 713;
  EnemyTable[4].active = 1;
  ASSERT_TRUE(StartFromTitle(2));
  EXPECT_EQ(GameState.level, 3);
  EXPECT_EQ(GameState.exp, 45);
  EXPECT_EQ(GameState.next_exp, 60);
  EXPECT_EQ(GameState.max_hp, 40);
  EXPECT_EQ(GameState.hp, 40);  // column 2 of level 3
  EXPECT_EQ(GameState.base_attack, 11);
  EXPECT_EQ(GameState.base_defence, 7);
  EXPECT_EQ(GameState.item_owned[35], 1);
  EXPECT_EQ(GameState.item_owned[7], 0);
  EXPECT_EQ(GameState.item_owned[0], 1);
  EXPECT_EQ(GameState.weapon_owned[3], 0);
  EXPECT_EQ(GameState.weapon, 0);
  EXPECT_EQ(GameState.gold, 100);
  EXPECT_EQ(GameState.story_flags[99], 0);
  EXPECT_EQ(GameState.story_flags[40], 0);
  EXPECT_EQ(GameState.map_id, 0);
  EXPECT_EQ(GameState.x, 392);
  EXPECT_EQ(EnemyTable[4].active, 0);
}

// Zero hp leads to game over; Z plays sound 3 and the fade takes 31 frames, and within three more
// frames the title returns with the heroine alive and visible.
TEST(shell_GameOver, ConfirmFadesAndReturnsToTheTitle) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  GameState.hp = 0;
  ASSERT_TRUE(RunUntilScene(SCENE_GAME_OVER, 100));
  RunFrames(5);
  EXPECT_EQ(func_state, SCENE_GAME_OVER);
  ClearSounds();
  PressKey(KEY_Z);
  EXPECT_EQ(func_state, SCENE_GAME_OVER_FADE_OUT);
  EXPECT_TRUE(SoundPlayed(3));
  int frames = 0;
  while (func_state == SCENE_GAME_OVER_FADE_OUT && frames < 100) {
    Step();
    frames++;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(func_state, SCENE_GAME_OVER_EXIT);
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE_MENU, 3));
  EXPECT_EQ(GameState.dead, 0);
  EXPECT_EQ(GameState.visible, 1);
}

TEST(shell_Ending, BothFlagsBuildTheRollTwiceAndTheTrueEndingWins) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  GameState.story_flags[95] = 1;
  GameState.story_flags[96] = 1;
  GameState.story_flags[98] = 1;
  EndingCheck();
  EXPECT_EQ(func_state, SCENE_ENDING_FADE_WHITE);
  EXPECT_EQ(music_request, 14);
  EXPECT_STREQ(MessageBuffer.lines[0], "災いをこの手で振り払ったrir");
  EXPECT_STREQ(MessageBuffer.lines[66], "Presented by ぽるかどっと");
  EXPECT_STREQ(MessageBuffer.lines[64], "");
  EXPECT_FLOAT_EQ(roll_scroll, 244.0f);
  // no save file: the game's own state is written with the cleared mark
  EXPECT_EQ(SavedFlag(99), 1);
  EXPECT_EQ(SavedFlag(98), 1);
  EXPECT_EQ(GameState.story_flags[98], 1);
}

// Without flag 98 the bad ending fades to black with music 13 and puts back the state of the last
// save (level 4, not 5). It sets the cleared mark, clears flag 96 and writes the mark to the save,
// and the roll follows within 200 frames.
TEST(shell_Ending, BadEndingRestoresTheLastSaveWithTheClearedMark) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  StartOnMap(0, 200, 120);
  GameState.level = 4;
  WriteSaveFile();
  GameState.level = 5;
  GameState.story_flags[96] = 1;
  GameState.story_flags[98] = 0;
  EndingCheck();
  EXPECT_EQ(func_state, SCENE_ENDING_FADE_BLACK);
  EXPECT_EQ(music_request, 13);
  EXPECT_STREQ(MessageBuffer.lines[0], "【まやかしの塔】");
  EXPECT_STREQ(MessageBuffer.lines[64], "Presented by ぽるかどっと");
  EXPECT_STREQ(MessageBuffer.lines[66], "To Be Continued..........");
  EXPECT_EQ(GameState.level, 4);  // the save's state
  EXPECT_EQ(GameState.story_flags[99], 1);
  EXPECT_EQ(GameState.story_flags[96], 0);
  EXPECT_EQ(SavedFlag(99), 1);
  // the title now offers three entries
  ASSERT_TRUE(RunUntilScene(SCENE_STAFF_ROLL, 200));
}

// Z presses before flag 97 is set leave the roll running; after that the scroll stops, and Z leads
// to the fade-out with sound 1.
TEST(shell_Ending, RollCannotBeLeftBeforeItsEnd) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  GameState.story_flags[98] = 1;
  BuildEndingRoll();
  func_state = SCENE_STAFF_ROLL;
  int frames = 0;
  while (GameState.story_flags[97] == 0 && frames < 5000) {
    // On every 500th count a Z press takes the place of a plain step.
    if (frames % 500 == 499) {
      PressKey(KEY_Z);  // ignored until the end has shown
      EXPECT_EQ(func_state, SCENE_STAFF_ROLL);
    } else {
      Step();
    }
    frames++;
  }
  // (244 + 15 * 68 - 239) / 0.3 steps of scrolling, then the frame that shows line 68
  EXPECT_GE(frames, 3416);
  EXPECT_LE(frames, 3420);
  float stopped = roll_scroll;
  RunFrames(10);
  EXPECT_EQ(roll_scroll, stopped);
  EXPECT_EQ(func_state, SCENE_STAFF_ROLL);
  ClearSounds();
  PressKey(KEY_Z);
  EXPECT_EQ(func_state, SCENE_STAFF_ROLL_FADE_OUT);
  EXPECT_TRUE(SoundPlayed(1));
  ASSERT_TRUE(RunUntilScene(SCENE_TITLE_MENU, 60));
  EXPECT_EQ(GameState.story_flags[99], 1);  // read back from the save written by the roll
}

// A 300-character source is cut to 255 characters plus the terminator, and byte 256 keeps its
// fill, so nothing past the terminator is written; a short source is copied whole.
TEST(shell_Ending, CopyLineKeepsToOneLine) {
  char line[MESSAGE_LINE_BYTES + 8];
  memset(line, 'z', sizeof line);
  std::string longer(300, 'a');
  CopyLine(line, longer.c_str());
  EXPECT_EQ(strlen(line), 255u);
  EXPECT_EQ(line[256], 'z');
  CopyLine(line, "rir");
  EXPECT_STREQ(line, "rir");
}

// Every scene runs without pictures, sounds, music or a font.
TEST(shell_NoMedia, EverySceneRuns) {
  ASSERT_TRUE(BootGame(FixtureData("shell/nomedia")));
  EXPECT_EQ(main_frame_image, -1);
  EXPECT_EQ(player_images[0], -1);
  EXPECT_EQ(event_images[6][0], -1);
  EXPECT_EQ(sound_handles[3], -1);
  EXPECT_EQ(music_handle, -1);
  ASSERT_TRUE(StartFromTitle(0));
  font_main = -1;
  const int codes[] = {0,   10,  11,  20,  21,  22,  30,  100, 190, 200,  210,  220,
                       222, 230, 231, 240, 242, 250, 252, 254, 300, 310,  320,  330,
                       340, 342, 350, 352, 354, 400, 410, 9000, 9010, 9020};
  for (int code : codes) {
    StartOnMap(0, 392, 40);
    func_state = code;
    EXPECT_EQ(RunFrames(40), 40) << SceneName(code);
  }
  BuildEndingRoll();
  func_state = SCENE_STAFF_ROLL;
  EXPECT_EQ(RunFrames(40), 40);
  EXPECT_TRUE(Sounds().empty());
}
