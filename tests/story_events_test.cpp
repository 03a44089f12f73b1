// The event list reader, the contact pass and the walkers, on hand-made tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "story/events.h"
#include "story/message.h"
#include "story_helpers.h"

using namespace story_test;

namespace {

// One events.csv line: the given leading values, then zeros up to 30 fields.
std::string Row(std::vector<int> values, int fields = 30) {
  values.resize(fields, 0);
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
  return s + "\n";
}

// A map id with no fix-ups and no story cases.
constexpr int kPlainMap = 50;

void LoadText(const WorkDir& dir, const std::string& text) {
  dir.Write("data/map/50/events.csv", text);
  LoadEvents(kPlainMap);
}

}  // namespace

// ---- reading -----------------------------------------------------------------------

TEST(StoryEventsLoad, FieldsLandInTheirColumnsAndRecordsComplete) {
  ClearWorld();
  WorkDir dir;
  // walks 1, pattern 0, picture 6, cell (5, 7), speed 15 tenths, facing right,
  // warp to map 3 cell (4, 9), doorway rectangle 1, 2, 3, 4, reserved last value 77.
  std::vector<int> v = {0, 1, 0, 6, 5, 7, 16, 16, 1, 2, 14, 13, 15, 3, 1, 3, 3, 4, 9, 55,
                        1, 2, 3, 4, 0, 0, 0, 0, 0, 77};
  LoadText(dir, "// id,walks,pattern,...\n" + Row(v));
  const EventRecord& e = EventTable[0];
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.walking, 1);
  EXPECT_EQ(e.image, 6);
  EXPECT_DOUBLE_EQ(e.x, 40.0);
  EXPECT_DOUBLE_EQ(e.y, 56.0);
  EXPECT_EQ(e.hit_x, 1);
  EXPECT_EQ(e.hit_h, 13);
  EXPECT_DOUBLE_EQ(e.speed, 1.5);
  EXPECT_EQ(e.dir, 3);
  EXPECT_EQ(e.kind, 3);
  EXPECT_EQ(e.dest_map, 3);
  EXPECT_EQ(e.dest_y, 9);
  EXPECT_EQ(e.col19, 55);
  EXPECT_EQ(e.action, 1);
  EXPECT_EQ(e.walk_timer, 2);
  EXPECT_EQ(e.inner_h, 4);
  EXPECT_EQ(e.reserved[5], 77);
  EXPECT_EQ(EventTable[1].active, 0);
}

TEST(StoryEventsLoad, CommentsShortLinesAndTheLastRecord) {
  struct Case {
    const char* name;
    std::string text;
    // slot, expected id, image, active
    std::vector<std::vector<int>> expect;
  };
  const std::vector<Case> cases = {
      {"comment lines before the data", "/ header\n// second comment\n" + Row({0, 0, 1, 5}),
       {{0, 0, 5, 1}, {1, 0, 0, 0}}},
      // The comment eats the value 9; column 3 restarts on the next line.
      {"value followed by a comment", "4,1,0,9 / note\n" + Row({8, 2}, 27) + Row({1, 0, 1, 3}),
       {{0, 4, 8, 1}, {1, 1, 3, 1}}},
      // The first value of the second line completes the first record.
      {"29-value line", Row({3, 0, 1, 7}, 29) + Row({42, 0, 0, 1, 2}, 30),
       {{0, 3, 7, 1}, {1, 0, 2, 0}}},
      {"incomplete last record", Row({0, 0, 1, 4}) + "1,0,1,9,2\n",
       {{0, 0, 4, 1}, {1, 1, 9, 0}}},
      // A last line without its line feed still ends its last field.
      {"no final line feed", Row({0, 0, 1, 4}) + Row({1, 0, 1, 9}).substr(0, 59),
       {{0, 0, 4, 1}, {1, 1, 9, 1}}},
      {"empty fields and carriage returns", ",,,12\r," + std::string(26, ',') + "\r\n",
       {{0, 0, 12, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    WorkDir dir;
    LoadText(dir, c.text);
    for (const auto& x : c.expect) {
      const EventRecord& e = EventTable[x[0]];
      EXPECT_EQ(e.id, x[1]) << "slot " << x[0];
      EXPECT_EQ(e.image, x[2]) << "slot " << x[0];
      EXPECT_EQ(e.active, x[3]) << "slot " << x[0];
    }
  }
  // The 29-value case: the 30th field came from the next line.
  ClearWorld();
  WorkDir dir;
  LoadText(dir, Row({3, 0, 1, 7}, 29) + Row({42, 0, 0, 1, 2}, 30));
  EXPECT_EQ(EventTable[0].reserved[5], 42);
}

TEST(StoryEventsLoad, OversizedFilesStayInsideTheTable) {
  ClearWorld();
  WorkDir dir;
  std::string text;
  for (int i = 0; i < 130; ++i) text += Row({i, 0, 1, 2});
  // A field far longer than 64 bytes keeps its first 64 and the rest of the
  // line still lines up.
  std::string huge = "7" + std::string(200, '0');
  LoadText(dir, Row({5, 0, 1, 3}).replace(0, 1, huge) + text);
  EXPECT_EQ(EventTable[0].id, 2147483647);
  EXPECT_EQ(EventTable[0].image, 3);
  EXPECT_EQ(EventTable[0].active, 1);
  EXPECT_EQ(EventTable[99].id, 98);
  EXPECT_EQ(EventTable[99].active, 1);
}

TEST(StoryEventsLoad, MissingFileLeavesNoEvents) {
  ClearWorld();
  WorkDir dir;
  EventTable[4].active = 1;
  LoadEvents(kPlainMap);
  EXPECT_TRUE(ConsoleContains("events read error\n"));
  for (const EventRecord& e : EventTable) EXPECT_EQ(e.active, 0);
}

// ---- contacts ------------------------------------------------------------------------

TEST(StoryEventsTouch, WarpThenStoryEventInOnePass) {
  ClearWorld();
  GameState.map_id = 9999;  // no script: the message load error line
  PutPlayer(100, 100, 98, 100);
  EventRecord& warp = PlaceEvent(0, 96, 96, EVENT_WARP);
  warp.dest_map = 7;
  warp.dest_x = 3;
  warp.dest_y = 4;
  PlaceEvent(1, 104, 96, 0).id = 31;
  CheckContacts();
  EXPECT_EQ(FieldView.warp_map, 7);
  EXPECT_EQ(FieldView.warp_x, 3);
  EXPECT_EQ(FieldView.warp_y, 4);
  EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);  // the story event wins
  EXPECT_EQ(MessageBuffer.message_event, 31);
  EXPECT_EQ(MessageBuffer.sound_line, 9999);
  EXPECT_DOUBLE_EQ(GameState.x, 98.0);  // put back outside the event
  EXPECT_EQ(sound_request[1], 1);
}

TEST(StoryEventsTouch, OnlyTheLowerOfTwoOverlappingEventsRuns) {
  ClearWorld();
  GameState.map_id = 9999;
  PutPlayer(100, 100, 100, 98);
  PlaceEvent(3, 100, 100, 0).id = 3;
  PlaceEvent(4, 100, 100, 0).id = 4;
  EventRecord& warp = PlaceEvent(5, 100, 100, EVENT_WARP);
  warp.dest_map = 8;
  CheckContacts();
  EXPECT_EQ(MessageBuffer.message_event, 3);
  EXPECT_EQ(FieldView.warp_map, 0);  // the pass ended before the warp
  EXPECT_DOUBLE_EQ(GameState.y, 98.0);
}

TEST(StoryEventsTouch, AScriptThatLeavesTheMessageSceneLeavesThePlayerWhereSheIs) {
  // The jump shoes over the high wall of map 31: no window, no chime.
  ClearWorld();
  GameState.map_id = 31;
  GameState.held_item = 19;
  PutPlayer(100, 100, 96, 100);
  PlaceEvent(4, 100, 100, 0);
  CheckContacts();
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_DOUBLE_EQ(GameState.x, 100.0);
  EXPECT_EQ(EventTable[4].active, 0);
  EXPECT_EQ(sound_request[1], 0);
}

TEST(StoryEventsTouch, BlockerPushesBackAlongTheAxisOfTheMove) {
  struct Case {
    const char* name;
    double x, y, px, py, want_x, want_y;
  };
  // Blocker box 100..116 x 100..116; the heroine's box is (x + 2, y + 2) 11 x 11.
  const Case cases[] = {
      {"moving right", 88, 100, 84, 100, 84, 100},
      {"moving left", 112, 100, 116, 100, 116, 100},
      {"moving down", 100, 88, 100, 84, 100, 84},
      {"moving up", 100, 112, 100, 116, 100, 116},
      {"sliding down along its left side", 88, 96, 84, 92, 84, 96},
      {"no overlap", 80, 100, 76, 100, 80, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    PlaceEvent(0, 100, 100, EVENT_BLOCKER).visible = 0;
    PutPlayer(c.x, c.y, c.px, c.py);
    CheckContacts();
    EXPECT_DOUBLE_EQ(GameState.x, c.want_x);
    EXPECT_DOUBLE_EQ(GameState.y, c.want_y);
    EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  }
}

TEST(StoryEventsTouch, DoorwayLetsThroughItsPassageAndWarpsInside) {
  struct Case {
    const char* name;
    double x, y, px, py;
    double want_x, want_y;
    int want_scene;
  };
  // Outer block 100..132 x 100..132; passage across 108..124, down 100..132.
  const Case cases[] = {
      {"entering the passage", 108, 95, 108, 91, 108, 95, SCENE_FIELD_PLAY},
      {"wholly inside the passage", 108, 110, 108, 106, 108, 110, SCENE_WARP_FADE_OUT},
      {"beside the passage", 95, 110, 85, 110, 85, 110, SCENE_FIELD_PLAY},
      {"half in the passage across", 100, 110, 100, 106, 100, 110, SCENE_FIELD_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    EventRecord& d = PlaceEvent(0, 100, 100, EVENT_DOORWAY, 32, 32);
    inner_x(d) = 8;
    inner_y(d) = 0;
    d.inner_w = 16;
    d.inner_h = 32;
    d.dest_map = 12;
    d.dest_x = 20;
    d.dest_y = 21;
    PutPlayer(c.x, c.y, c.px, c.py);
    CheckContacts();
    EXPECT_DOUBLE_EQ(GameState.x, c.want_x);
    EXPECT_DOUBLE_EQ(GameState.y, c.want_y);
    EXPECT_EQ(func_state, c.want_scene);
    if (c.want_scene == SCENE_WARP_FADE_OUT) {
      EXPECT_EQ(FieldView.warp_map, 12);
      EXPECT_EQ(FieldView.warp_y, 21);
    }
  }
}

TEST(StoryEventsTouch, NothingTouchesADeadOrAbsentPlayer) {
  ClearWorld();
  GameState.map_id = 9999;
  PutPlayer(100, 100, 90, 100);
  PlaceEvent(0, 100, 100, 0);
  PlaceEvent(1, 100, 100, 0).active = 0;
  GameState.dead = 1;
  CheckContacts();
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  GameState.dead = 0;
  EventTable[0].active = 0;
  CheckContacts();
  EXPECT_EQ(func_state, SCENE_FIELD_PLAY);
  EXPECT_DOUBLE_EQ(GameState.x, 100.0);
}

// ---- walkers ----------------------------------------------------------------------------

namespace {

EventRecord& PlaceWalker(int slot, double x, double y, int pattern, int dir) {
  EventRecord& e = PlaceEvent(slot, x, y, 0);
  e.walks = 1;
  e.walking = 1;
  e.pattern = pattern;
  e.dir = dir;
  e.speed = 1.0;
  return e;
}

}  // namespace

TEST(StoryEventsWalk, RandomWalkerStopsForThePlayerAndTurnsAtWalls) {
  ClearWorld();
  PutPlayer(200, 200, 200, 200);  // hit box 202..213 both ways
  // Walking right into the heroine: neither moves nor turns.
  EventRecord& a = PlaceWalker(0, 186, 200, 0, 3);
  // Walking left into a wall cell (14, 20): turns round, then walks away.
  EventRecord& b = PlaceWalker(1, 120, 160, 0, 2);
  CellAt(14, 20)->wall = 1;
  // Walking down into another event: turns round.
  EventRecord& c = PlaceWalker(2, 240, 264, 0, 1);
  PlaceEvent(3, 240, 280, EVENT_BLOCKER);
  UpdateEventWalkers();
  EXPECT_DOUBLE_EQ(a.x, 186.0);
  EXPECT_EQ(a.dir, 3);
  EXPECT_DOUBLE_EQ(b.x, 120.0);
  EXPECT_EQ(b.dir, 3);
  EXPECT_DOUBLE_EQ(c.y, 264.0);
  EXPECT_EQ(c.dir, 0);
  UpdateEventWalkers();
  EXPECT_DOUBLE_EQ(a.x, 186.0);
  EXPECT_DOUBLE_EQ(b.x, 121.0);
  EXPECT_DOUBLE_EQ(c.y, 263.0);
  EXPECT_DOUBLE_EQ(b.anim_counter, 1.0);
  EXPECT_DOUBLE_EQ(a.anim_counter, 0.0);
}

TEST(StoryEventsWalk, AnimationCellFollowsTheDistanceWalked) {
  ClearWorld();
  PutPlayer(400, 400, 400, 400);
  EventRecord& e = PlaceWalker(0, 200, 300, 0, 2);
  e.anim_counter = 20.0;  // step phase 1
  UpdateEventWalkers();
  EXPECT_EQ(e.anim_frame, 1 + 2 * 3 + 1);
  e.walking = 0;
  UpdateEventWalkers();
  EXPECT_DOUBLE_EQ(e.anim_counter, 0.0);
}

TEST(StoryEventsWalk, TargetWalkerMovesOnlyNearThePlayer) {
  ClearWorld();
  PutPlayer(0, 0, 0, 0);
  EventRecord& far = PlaceWalker(0, 300, 8, 1, 1);
  far.target_x = 400;
  far.target_y = 8;
  EventRecord& near = PlaceWalker(1, 100, 100, 1, 1);
  near.target_x = 161;
  near.target_y = 100;
  UpdateEventWalkers();
  EXPECT_DOUBLE_EQ(far.x, 300.0);
  EXPECT_EQ(IsEventFar(0), 1);
  // The routine steps once and the wall-tested move once more.
  EXPECT_DOUBLE_EQ(near.x, 102.0);
  for (int i = 0; i < 40; ++i) UpdateEventWalkers();
  EXPECT_DOUBLE_EQ(near.target_x, 0.0);  // arrived: the target is cleared
  EXPECT_NEAR(near.x, 161.0, 1.0);
}

TEST(StoryEventsWalk, HostileRecordsAreNeitherDrawnNorSteppedOutOfRange) {
  ClearWorld();
  PutPlayer(100, 100, 100, 100);
  EventRecord& e = PlaceWalker(0, 120, 120, 0, 9);
  e.image = 500;
  e.anim_frame = -7;
  e.walk_timer = 2147483647;
  EventRecord& f = PlaceWalker(1, 150, 150, 0, -3);
  f.image = 6;
  EventRecord& g = PlaceWalker(2, 180, 180, 7, 1);
  g.image = -1;
  for (int i = 0; i < 3; ++i) {
    UpdateEventWalkers();
    DrawEvents();
  }
  EXPECT_DOUBLE_EQ(g.x, 180.0);  // pattern 7 does not walk
}
