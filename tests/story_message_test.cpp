// The message window's pages, its line sound and what closing it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/resources.h"
#include "story/message.h"
#include "story/story_script.h"
#include "story_helpers.h"

using namespace story_test;

namespace {

// Lines are copied with strcpy, so each must fit a buffer line. Both sound fields are set to 9999
// so no line sound fires unless a test sets one. The scene is set to the message window.
void Fill(const std::vector<std::string>& lines, int last_line) {
  for (size_t i = 0; i < lines.size(); ++i)
    std::strcpy(MessageBuffer.lines[i], lines[i].c_str());
  MessageBuffer.last_line = last_line;
  MessageBuffer.page_start = 0;
  MessageBuffer.finished = 0;
  MessageBuffer.sound_line = 9999;
  MessageBuffer.sound_id = 9999;
  func_state = SCENE_MESSAGE_SHOW;
}

// One frame of scene 210 with the given state of the confirm button.
void Frame(int ok_state) {
  // The ok state is 0 for released, 1 for freshly pressed, and higher values for held, as used
  // below. The window is drawn and then advanced, as in one frame of the scene.
  std::memset(sound_request, 0, sizeof sound_request);
  pad_state[button_ok] = ok_state;
  DrawMessageWindow();
  AdvanceMessage();
}

}  // namespace

TEST(StoryMessage, PagesTurnOnePressAtATime) {
  struct Page {
    int start, next, finished;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int last_line;
    std::vector<Page> pages;
  };
  // Each Page gives page_start, next_page and finished as seen on a released frame. A page holds
  // up to four lines, so five lines give pages 0 to 4 and 4 to 5. A "stop" line ends a page and is
  // counted in it: with 0, 1, 2, stop, next_page is 4.
  const std::vector<Case> cases = {
      {"two lines", {"a", "b"}, 1, {{0, 2, 1}}},
      {"three lines, a page mark, two lines", {"0", "1", "2", "stop", "4", "5"}, 5,
       {{0, 4, 0}, {4, 6, 1}}},
      {"five lines", {"0", "1", "2", "3", "4"}, 4, {{0, 4, 0}, {4, 5, 1}}},
      // The line after a closing page mark is still shown.
      {"last line a page mark", {"0", "1", "stop", "after"}, 2, {{0, 3, 0}, {3, 4, 1}}},
      {"page mark in the buffer's last line", std::vector<std::string>(70, "stop"), 69,
       {{0, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    Fill(c.lines, c.last_line);
    // This case has 70 "stop" lines and last_line 69. Starting at 69, one press moves page_start
    // to 70, past the last line. The next released frame sets finished, and another press closes
    // the window.
    if (std::string(c.name) == "page mark in the buffer's last line") {
      // Page through to the end without reading past the buffer.
      MessageBuffer.page_start = 69;
      Frame(1);
      EXPECT_EQ(MessageBuffer.page_start, 70);
      Frame(0);
      EXPECT_EQ(MessageBuffer.finished, 1);
      Frame(1);
      EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
      continue;
    }
    // A released frame checks the page and a pressed frame turns it. The page-turn sound is
    // checked only on pages that are not last, because a press on the last page closes the window,
    // as checked after the loop.
    for (size_t k = 0; k < c.pages.size(); ++k) {
      Frame(0);
      EXPECT_EQ(MessageBuffer.page_start, c.pages[k].start) << "page " << k;
      EXPECT_EQ(MessageBuffer.next_page, c.pages[k].next) << "page " << k;
      EXPECT_EQ(MessageBuffer.finished, c.pages[k].finished) << "page " << k;
      EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);
      Frame(1);
      if (k + 1 < c.pages.size()) {
        EXPECT_EQ(sound_request[1], 1);  // page turn
        EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);
      }
    }
    EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  }
}

TEST(StoryMessage, HeldConfirmTurnsOnlyOnePage) {
  ClearWorld();
  Fill({"0", "1", "2", "3", "4", "5", "6", "7", "8"}, 8);
  // Nine lines: one press reaches page 4. The held states 2 to 29 must not turn it again, so only
  // a state of 1 counts as a press.
  Frame(1);
  EXPECT_EQ(MessageBuffer.page_start, 4);
  for (int held = 2; held < 30; ++held) Frame(held);
  Frame(0);
  EXPECT_EQ(MessageBuffer.page_start, 4);
  EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);
}

TEST(StoryMessage, LineSoundPlaysWhenItsPageFirstShowsAndOnce) {
  ClearWorld();
  Fill({"0", "1", "2", "3", "4", "5"}, 5);
  MessageBuffer.sound_line = 5;
  MessageBuffer.sound_id = 99;  // the jingle, deferred by the frame loop
  Frame(0);
  EXPECT_EQ(sound_request[99], 0);
  Frame(1);
  EXPECT_EQ(sound_request[99], 0);
  Frame(0);
  EXPECT_EQ(sound_request[99], 1);
  EXPECT_EQ(MessageBuffer.sound_line, 9999);
  Frame(0);
  EXPECT_EQ(sound_request[99], 0);
}

TEST(StoryMessage, SoundSixteenTakesAwayTheDoorOfSlotTwo) {
  ClearWorld();
  PlaceEvent(2, 100, 100, 0);
  Fill({"a"}, 0);
  MessageBuffer.sound_line = 0;
  MessageBuffer.sound_id = 16;
  // Sound 16 on the only line plays at once and also deactivates the event in slot 2.
  Frame(0);
  EXPECT_EQ(sound_request[16], 1);
  EXPECT_EQ(EventTable[2].active, 0);
}

TEST(StoryMessage, ClosingRunsTheEventsActionOnlyForAKnownEvent) {
  struct Case {
    int message_event, action, want_scene;
  };
  // Action 4 starts the boss fight only when message_event names the slot that holds it. Ids -1
  // and 100 name no slot, and actions 0 and 14 close into field play.
  const Case cases[] = {
      {5, 0, SCENE_FIELD_PLAY},
      {5, 14, SCENE_FIELD_PLAY},
      {5, 4, SCENE_BOSS_START},
      {-1, 4, SCENE_FIELD_PLAY},   // an id that names no slot: no action
      {100, 4, SCENE_FIELD_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message_event * 100 + c.action);
    ClearWorld();
    PlaceEvent(5, 100, 100, 0).action = c.action;
    Fill({"a"}, 0);
    MessageBuffer.message_event = c.message_event;
    Frame(0);
    Frame(1);
    EXPECT_EQ(func_state, c.want_scene);
  }
}

TEST(StoryMessage, BossTriggerClosesIntoTheFightWithItsArenaShut) {
  struct Cell {
    int cx, cy, tile, wall;
  };
  struct Case {
    int action;
    std::vector<Cell> cells;
  };
  // For each boss action, these are the tiles and wall flags expected after the fight starts. The
  // music playing (4) goes to saved_music, music 12 is requested for action 13 and 6 for the rest,
  // and sound 11 is requested.
  const std::vector<Case> cases = {
      {1, {{22, 0, 17, 0}, {23, 1, 20, 1}, {24, 48, 17, 1}, {25, 49, 20, 0}}},
      {2, {{16, 0, 30, 0}, {17, 1, 33, 1}, {18, 20, 30, 1}, {19, 21, 33, 0}}},
      {3, {{2, 14, 17, 0}, {2, 15, 19, 0}, {3, 16, 18, 1}, {3, 17, 20, 1}}},
      {4, {{6, 73, 29, 1}, {9, 73, 29, 1}, {23, 29, 29, 1}, {26, 29, 29, 1}}},
      {5, {{20, 41, 29, 1}, {23, 41, 29, 1}, {90, 95, 29, 1}, {90, 98, 29, 1}}},
      {11, {{21, 41, 29, 1}, {90, 96, 29, 1}}},
      {6, {{32, 17, 29, 1}, {35, 60, 29, 1}}},
      {12, {{33, 17, 29, 1}, {34, 60, 29, 1}}},
      {7, {{23, 39, 29, 1}, {26, 39, 29, 1}}},
      {13, {{24, 39, 29, 1}}},
      {8, {{110, 30, 17, 0}, {110, 31, 19, 0}, {111, 33, 20, 1}, {267, 12, 18, 0},
           {269, 13, 20, 1}}},
      {9, {{33, 13, 32, 0}, {34, 14, 35, 1}, {35, 55, 32, 1}, {36, 56, 35, 0}}},
      {10, {{16, 272, 17, 0}, {17, 273, 20, 1}, {18, 294, 17, 1}, {19, 295, 20, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ClearWorld();
    music_current = 4;
    EnemyTable[0].defence = 20;
    PlaceEvent(3, 100, 100, 0).action = c.action;
    Fill({"・・・・どこからか気配を感じる！！！"}, 0);
    MessageBuffer.message_event = 3;
    Frame(0);
    Frame(1);
    EXPECT_EQ(func_state, SCENE_BOSS_START);
    EXPECT_EQ(saved_music, 4);
    EXPECT_EQ(music_request, c.action == 13 ? 12 : 6);
    EXPECT_EQ(sound_request[11], 1);
    for (const Cell& cell : c.cells) {
      const MapCell* m = CellAt(cell.cx, cell.cy);
      EXPECT_EQ(m->tile, cell.tile) << cell.cx << "," << cell.cy;
      EXPECT_EQ(m->wall, cell.wall) << cell.cx << "," << cell.cy;
    }
    // Action 2 also turns enemy 0 to direction 2 and clears its fixed_frame.
    if (c.action == 2) {
      EXPECT_EQ(EnemyTable[0].dir, 2);
      EXPECT_EQ(EnemyTable[0].fixed_frame, 0);
    }
    // Without トゥルーロッド the last boss cannot be hurt.
    EXPECT_EQ(EnemyTable[0].defence, c.action == 13 ? 999 : 20);
  }
  ClearWorld();
  // Owning item 23 keeps the action 13 fight from raising enemy 0's defence to 999.
  GameState.item_owned[23] = 1;
  EnemyTable[0].defence = 20;
  StartBossFight(13);
  EXPECT_EQ(EnemyTable[0].defence, 20);
}
