// The story machinery: the operations the cases are written with, the
// dispatch and its fallback, the fix-ups, and two cases of the home region.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "story/story_script.h"
#include "story_helpers.h"

using namespace story_test;

namespace {

// A message as the touch of a script event starts it.
void OpenMessage() {
  // Sets the scene that a touch leaves the game in, and puts 9999 in both sound fields so a case
  // can tell whether an operation asked for a sound.
  func_state = SCENE_MESSAGE_SHOW;
  MessageBuffer.sound_line = 9999;
  MessageBuffer.sound_id = 9999;
  BeginMessage();
}

}  // namespace

// ---- operations ------------------------------------------------------------------------

TEST(StoryScriptOps, GainsChestsAndCharms) {
  ClearWorld();
  OpenMessage();
  Line("猫爺「これを持っていきなさい」");
  // Gain writes its line after the existing one and returns 1 here, the index of that line, which
  // also receives sound 99.
  EXPECT_EQ(Gain(THING_ITEM, 2), 1);
  EXPECT_EQ(MessageLine(1), "【ハンマー】を手に入れた");
  EXPECT_EQ(GameState.item_owned[2], 1);
  EXPECT_EQ(MessageBuffer.sound_line, 1);
  EXPECT_EQ(MessageBuffer.sound_id, 99);
  EXPECT_EQ(MessageBuffer.last_line, 1);

  // A chest gives once, then is empty.
  for (int touch = 0; touch < 2; ++touch) {
    // The second touch prints only the empty-chest line and leaves both sound fields at 9999, and
    // the weapon is owned once.
    OpenMessage();
    Chest(THING_WEAPON, 2);
    EXPECT_EQ(MessageBuffer.last_line, 0);
  }
  EXPECT_EQ(MessageLine(0), "rir「もう何も入ってないみたい」");
  EXPECT_EQ(MessageBuffer.sound_id, 9999);
  EXPECT_EQ(GameState.weapon_owned[2], 1);

  OpenMessage();
  // A charm uses sound 10 where a plain gain uses 99.
  Charm(29);
  EXPECT_EQ(MessageLine(0), "【魔除けの札：黄】を手に入れた");
  EXPECT_EQ(MessageBuffer.sound_line, 0);
  EXPECT_EQ(MessageBuffer.sound_id, 10);

  OpenMessage();
  // HandOver writes its line at index 0 and returns that index.
  EXPECT_EQ(HandOver(THING_ITEM, 10), 0);
  EXPECT_EQ(MessageLine(0), "rirは【紅の玉】を渡した");
  OpenMessage();
  // GainWithLine prints the caller's text instead of building one from the thing's name.
  GainWithLine(THING_ITEM, 1, "【猫爺の手紙】を受け取った");
  EXPECT_EQ(MessageLine(0), "【猫爺の手紙】を受け取った");
  EXPECT_EQ(GameState.item_owned[1], 1);
  EXPECT_EQ(MessageBuffer.sound_id, 99);
}

TEST(StoryScriptOps, HeldItemObstacle) {
  struct Case {
    const char* name;
    int held, owned;
    std::vector<std::string> lines;
    bool opened;
  };
  // The arguments, as the expectations bear out, are: event slot 2, item 3, the success line,
  // story flag 102, sound 15, the blocked line, and a hint. The hint follows a stop line only when
  // the item is owned but not held.
  const Case cases[] = {
      {"holding the key", 3, 1, {"洞窟の鍵を使って扉が開いた！"}, true},
      {"owning it, holding another", 0, 1,
       {"扉が邪魔で先に進めない", "stop", "rir「あの鍵が使えるのかな？」"}, false},
      {"not owning it", 0, 0, {"扉が邪魔で先に進めない"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    PlaceEvent(2, 100, 100, 0);
    GameState.held_item = c.held;
    GameState.item_owned[3] = c.owned;
    OpenMessage();
    EXPECT_EQ(UseHeldItem(2, 3, "洞窟の鍵を使って扉が開いた！", 102, 15, "扉が邪魔で先に進めない",
                          "rir「あの鍵が使えるのかな？」"),
              c.opened);
    // last_line is the number of expected lines minus one, so 0 or 2.
    ASSERT_EQ(MessageBuffer.last_line, int(c.lines.size()) - 1);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(MessageLine(i), c.lines[i]);
    EXPECT_EQ(EventTable[2].active, c.opened ? 0 : 1);
    EXPECT_EQ(GameState.story_flags[102], c.opened ? 1 : 0);
    EXPECT_EQ(MessageBuffer.sound_id, c.opened ? 15 : 9999);
    EXPECT_EQ(MessageBuffer.sound_line, c.opened ? 0 : 9999);
  }
}

TEST(StoryScriptOps, ShopGoods) {
  struct Case {
    const char* name;
    int shop_open, gold;
    const char* line;
    int gold_after;
    bool bought;
  };
  // Flag 108 must be set before anything is sold. 10000 gold buys the good and leaves 0, while
  // 9999 does not, so the price traced here is 10000.
  const Case cases[] = {
      {"shop not yet opened", 0, 20000, "rir「下にいる人の物かな？」", 20000, false},
      {"not enough gold", 1, 9999, "商人「GOLDが足りないよ」", 9999, false},
      {"bought", 1, 10000, "【ライトプレート】を購入した", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    PlaceEvent(5, 100, 100, 0);
    GameState.story_flags[108] = c.shop_open;
    GameState.gold = c.gold;
    OpenMessage();
    BuyGood(5, THING_CLOTHES, 4);
    EXPECT_EQ(MessageLine(0), c.line);
    EXPECT_EQ(MessageBuffer.last_line, 0);
    EXPECT_EQ(GameState.gold, c.gold_after);
    EXPECT_EQ(GameState.clothes_owned[4], c.bought ? 1 : 0);
    EXPECT_EQ(EventTable[5].active, c.bought ? 0 : 1);
    EXPECT_EQ(MessageBuffer.sound_id, c.bought ? 99 : 9999);
  }
}

TEST(StoryScriptOps, SpringLinesAndEventChanges) {
  ClearWorld();
  GameState.hp = 3;
  GameState.max_hp = 120;
  OpenMessage();
  // Spring sets hp to max_hp, so 3 becomes 120.
  Spring();
  EXPECT_EQ(GameState.hp, 120);
  EXPECT_EQ(MessageLine(0), "お水を飲んで体力回復！");

  // A runaway case cannot write past the buffer.
  OpenMessage();
  // 80 lines with a stop every fifth, but the buffer stops growing at 70 lines, so last_line is
  // 69.
  for (int i = 0; i < 80; ++i) Line(i % 5 ? "・・・" : "stop");
  EXPECT_EQ(MessageBuffer.last_line, 69);
  EXPECT_EQ(LineCount(), 70);

  PlaceEvent(4, 100, 100, 0).dest_map = 5;
  EventOff(4);
  EXPECT_EQ(EventTable[4].active, 0);
  EventOn(4);
  EXPECT_EQ(EventTable[4].active, 1);
  SetWarpTarget(4, 801);
  EXPECT_EQ(EventTable[4].dest_map, 801);
  WalkTo(4, 160, 64);
  EXPECT_DOUBLE_EQ(EventTable[4].target_x, 160);
  EXPECT_DOUBLE_EQ(EventTable[4].target_y, 64);
  // Slots and flags outside their tables change nothing.
  EventOff(100);
  EventOn(-1);
  WalkTo(250, 1, 1);
  // Flag returns a writable reference even for 256 and -1, yet these writes must not reach
  // story_flags, so Flag(256) still reads 0.
  Flag(256) = 7;
  Flag(-1) = 7;
  Owned(THING_WEAPON, 10) = 1;
  EXPECT_EQ(Flag(256), 0);
  EXPECT_STREQ(ThingName(THING_ITEM, 36), "");

  OpenMessage();
  const char* const alternatives[9] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
  std::set<std::string> seen;
  // 200 draws, each from a restarted message. All 10 possible texts (the normal line and the 9
  // alternatives) are expected to appear.
  for (int i = 0; i < 200; ++i) {
    BeginMessage();
    RandomLine("normal", alternatives);
    seen.insert(MessageLine(0));
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(StoryScriptDispatch, UnknownPairShowsTheLoadErrorWithTheChime) {
  ClearWorld();
  OpenMessage();
  GameState.story_flags[0] = 5;
  // No case exists for event 7 on map 9999. The fallback prints one error line, still requests
  // sound_request[1], keeps the message scene and leaves progress at 5.
  RunStoryScript(7, 9999);
  EXPECT_EQ(MessageLine(0), "message load error");
  EXPECT_EQ(MessageBuffer.last_line, 0);
  EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);
  EXPECT_EQ(sound_request[1], 1);
  EXPECT_EQ(GameState.story_flags[0], 5);
}

// ---- the two worked cases of the home region ---------------------------------------

TEST(StoryScriptCases, GrandfatherOfMapEightByProgress) {
  struct Case {
    int progress, last_line, progress_after;
    int jingle_line;  // -1: none
    const char* first_line;
  };
  const Case cases[] = {
      {0, 19, 1, 19, nullptr},
      {1, 1, 1, -1, "猫爺「隣村の村長さんに早く手紙を届けて"},
      {2, 44, 3, -1, nullptr},
      {3, 4, 3, -1, nullptr},
      {4, 4, 4, -1, nullptr},
      {5, 5, 5, -1, nullptr},
      {6, 56, 100, 51, nullptr},
      {7, 1, 7, -1, "猫爺「また会える日を楽しみに"},
      {230, 1, 230, -1, "猫爺「また会える日を楽しみに"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    ClearWorld();
    GameState.map_id = 8;
    GameState.story_flags[0] = c.progress;
    OpenMessage();
    RunStoryScript(1, 8);
    EXPECT_EQ(func_state, SCENE_MESSAGE_SHOW);
    EXPECT_EQ(sound_request[1], 1);
    EXPECT_EQ(MessageBuffer.last_line, c.last_line);
    EXPECT_EQ(GameState.story_flags[0], c.progress_after);
    if (c.first_line) {
      EXPECT_EQ(MessageLine(0), c.first_line);
    }
    if (c.jingle_line >= 0) {
      EXPECT_EQ(MessageBuffer.sound_line, c.jingle_line);
      EXPECT_EQ(MessageBuffer.sound_id, 99);
    } else {
      EXPECT_EQ(MessageBuffer.sound_id, 9999);
    }
  }
  ClearWorld();
  OpenMessage();
  RunStoryScript(1, 8);
  EXPECT_EQ(MessageLine(19), "【猫爺の手紙】を受け取った");
  EXPECT_EQ(GameState.item_owned[1], 1);
  GameState.story_flags[0] = 6;
  OpenMessage();
  RunStoryScript(1, 8);
  EXPECT_EQ(MessageLine(51), "【猫の杖】を手に入れた");
  EXPECT_EQ(GameState.item_owned[5], 1);
}

TEST(StoryScriptCases, RockOfMapFifteen) {
  struct Case {
    const char* name;
    int held, owned;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hammer held", 2, 1, {"ハンマーを使って岩を壊した！"}},
      {"hammer owned, not held", 0, 1,
       {"岩が邪魔で先に進めない", "stop", "rir「確かこの岩を壊すには・・・・」"}},
      {"no hammer", 0, 0, {"岩が邪魔で先に進めない"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    GameState.map_id = 15;
    // Slot 2 is the rock. Only holding item 2 breaks it, which gives sound 13 and flag 101. Merely
    // owning the item adds the hint after a stop line.
    PlaceEvent(2, 100, 100, 0);
    GameState.held_item = c.held;
    GameState.item_owned[2] = c.owned;
    OpenMessage();
    RunStoryScript(2, 15);
    ASSERT_EQ(MessageBuffer.last_line, int(c.lines.size()) - 1);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(MessageLine(i), c.lines[i]);
    bool broken = c.held == 2;
    EXPECT_EQ(EventTable[2].active, broken ? 0 : 1);
    EXPECT_EQ(GameState.story_flags[101], broken ? 1 : 0);
    EXPECT_EQ(MessageBuffer.sound_id, broken ? 13 : 9999);
  }
}

// ---- fix-ups ----------------------------------------------------------------------------

TEST(StoryScriptFixups, EachMapRestoresWhatItsFlagsImply) {
  // g and f alias the live state, so each setup lambda writes straight into what ApplyEventFixups
  // reads.
  GameStateRecord& g = GameState;
  int32_t* f = g.story_flags;
  struct Case {
    const char* name;
    int map;
    std::function<void()> setup;
    std::set<int> off;  // every slot inactive afterwards (all start active but `start_off`)
    std::function<void()> check = nullptr;
    // A slot switched off before setup. The 744 and 844 rows use it to show that a fix-up switches
    // slot 2 back on once the boss is beaten.
    int start_off = -1;
  };
  // Sets items 27 through 34, the full set that the map 16 rows test against.
  auto all_charms = [&] {
    for (int i = 27; i <= 34; ++i) g.item_owned[i] = 1;
  };
  // True when the cell CellAt(c0, r) returns has the given tile and wall 1.
  auto gate_shut = [](int c0, int r, int tile) {
    const MapCell* m = CellAt(c0, r);
    return m->tile == tile && m->wall == 1;
  };
  const std::vector<Case> cases = {
      {"2 at the start", 2, [] {}, {}, [] { EXPECT_DOUBLE_EQ(EventTable[6].x, 100); }},
      {"2 guard moved", 2, [&] { f[0] = 4; }, {}, [] { EXPECT_DOUBLE_EQ(EventTable[6].x, 124); }},
      {"2 red and black charms", 2, [&] { g.item_owned[27] = g.item_owned[34] = 1; }, {7, 22}},
      {"2 pendant", 2, [&] { g.item_owned[35] = 1; }, {12, 13}},
      {"2 pendant counted twice", 2, [&] { g.item_owned[35] = 2; }, {}},
      {"4 progress 1: Mei and her mother still at home", 4, [&] { f[0] = 1; }, {}},
      {"4 progress 2", 4, [&] { f[0] = 2; }, {1, 2}},
      {"4 progress 5", 4, [&] { f[0] = 5; }, {1, 2}},
      {"4 progress 6", 4, [&] { f[0] = 6; }, {}},
      {"11 boss 1 beaten", 11, [&] { f[11] = 1; }, {2}},
      {"14 before progress 6", 14, [&] { f[0] = 5; }, {12}},
      {"14 at progress 6", 14, [&] { f[0] = 6; }, {}},
      {"15 rock broken", 15, [&] { f[101] = 1; }, {2}},
      {"16 all charms", 16, all_charms, {}},
      {"16 a charm missing", 16, [&] { all_charms(); g.item_owned[30] = 0; }, {4}},
      {"16 charms used", 16, [&] { all_charms(); f[115] = 1; }, {4}},
      {"16 boss 3 and barrier", 16, [&] { all_charms(); f[13] = 1; f[103] = 1; }, {2, 5}},
      {"20 compass", 20, [&] { g.item_owned[14] = 1; }, {},
       [] {
         // With item 14 owned, slot 1's warp is rewritten to map 21 at 2, 33. Without it, dest_map
         // stays at the 5 every slot starts with.
         EXPECT_EQ(EventTable[1].dest_map, 21);
         EXPECT_EQ(EventTable[1].dest_x, 2);
         EXPECT_EQ(EventTable[1].dest_y, 33);
       }},
      {"20 no compass", 20, [] {}, {}, [] { EXPECT_EQ(EventTable[1].dest_map, 5); }},
      {"22 keeper moved", 22, [&] { f[0] = 134; }, {},
       [] { EXPECT_DOUBLE_EQ(EventTable[8].y, 124); }},
      {"24 pendant offered", 24, [&] { f[0] = 135; }, {}},
      {"24 too early", 24, [&] { f[0] = 134; }, {1}},
      {"24 pendant taken", 24, [&] { f[0] = 135; g.item_owned[12] = 1; }, {1}},
      {"33 boss 8 beaten", 33, [&] { f[18] = 1; }, {2}},
      {"35 pendant, nothing else", 35, [&] { g.item_owned[35] = 1; }, {},
       [&] { EXPECT_FALSE(gate_shut(16, 22, 17)); }},
      {"35 gate shut", 35, [&] { f[20] = f[114] = 1; g.item_owned[7] = 1; }, {2, 3, 5},
       [&] {
         // The map 35 gate closes four cells, each with its own tile.
         EXPECT_TRUE(gate_shut(16, 22, 17));
         EXPECT_TRUE(gate_shut(17, 22, 18));
         EXPECT_TRUE(gate_shut(18, 23, 19));
         EXPECT_TRUE(gate_shut(19, 23, 20));
       }},
      {"35 past complete", 35, [&] { g.item_owned[35] = 1; f[109] = 1; }, {},
       [&] { EXPECT_TRUE(gate_shut(19, 22, 18)); }},
      {"81 progress 202", 81, [&] { f[0] = 202; }, {2}},
      {"81 progress 230", 81, [&] { f[0] = 230; }, {1, 2}},
      {"119 door open", 119, [&] { f[102] = 1; }, {2}},
      {"125 boss 2 beaten", 125, [&] { f[12] = 1; }, {2}},
      {"126 found", 126, [&] { f[0] = 6; }, {1}},
      {"251 scene seen, key owned", 251, [&] { f[107] = 1; g.item_owned[18] = 1; }, {3, 4}},
      {"261 all bought, progress 201", 261,
       [&] {
         // Owning the fourth weapon, clothes and accessory together with progress 201 switches off
         // slots 4 to 7.
         g.weapon_owned[4] = g.clothes_owned[4] = g.accessory_owned[4] = 1;
         f[0] = 201;
       },
       {4, 5, 6, 7}},
      {"261 knife bought", 261, [&] { g.weapon_owned[4] = 1; }, {4}},
      {"402 progress 170", 402, [&] { f[0] = 170; }, {}},
      {"402 progress 171", 402, [&] { f[0] = 171; }, {3}},
      {"402 progress 200", 402, [&] { f[0] = 200; }, {4}},
      {"411 code entered", 411, [&] { f[0] = 231; }, {2},
       [] { EXPECT_EQ(EventTable[1].dest_map, 5); }},
      {"411 true memo", 411, [&] { f[0] = 231; g.item_owned[26] = 1; }, {2},
       [] { EXPECT_EQ(EventTable[1].dest_map, 801); }},
      {"411 true memo, code not entered", 411, [&] { f[0] = 230; g.item_owned[26] = 1; }, {},
       [] { EXPECT_EQ(EventTable[1].dest_map, 5); }},
      {"501 silver door", 501, [&] { f[104] = 1; }, {1}},
      {"531 gold door", 531, [&] { f[105] = 1; }, {3}},
      {"532 orb taken", 532, [&] { f[0] = 130; }, {3, 4}},
      {"534 boss 4 not beaten", 534, [] {}, {},
       [&] { EXPECT_TRUE(gate_shut(23, 29, 29) && gate_shut(26, 29, 29)); }},
      {"534 boss 4 beaten", 534, [&] { f[14] = 1; }, {},
       [&] { EXPECT_FALSE(gate_shut(23, 29, 29)); }},
      {"605 silver door", 605, [&] { f[112] = 1; }, {3}},
      {"608 gold door", 608, [&] { f[113] = 1; }, {2}},
      {"609 boss 9", 609, [&] { f[19] = 1; }, {2}},
      {"703 door", 703, [&] { f[110] = 1; }, {1, 2}},
      {"803 door", 803, [&] { f[110] = 1; }, {1, 2}},
      {"713 boss 5", 713, [&] { f[15] = 1; }, {2}},
      {"738 boss 6", 738, [&] { f[16] = 1; }, {2}},
      {"813 boss 11", 813, [&] { f[21] = 1; }, {2}},
      {"838 boss 12", 838, [&] { f[22] = 1; }, {2}},
      {"744 before boss 7", 744, [] {}, {2}},
      {"744 after boss 7", 744, [&] { f[17] = 1; }, {1}, nullptr, 2},
      {"844 before boss 13", 844, [&] { f[17] = 1; }, {2}},
      {"844 after boss 13", 844, [&] { f[23] = 1; }, {1}, nullptr, 2},
      {"911 arrived", 911, [&] { f[1] = 1; f[2] = 1; }, {1}},
      {"911 both parents", 911, [&] { f[1] = 2; f[2] = 1; }, {1, 4}},
      {"921 memory 2", 921, [&] { f[1] = 2; }, {2}},
      {"921 memory 3", 921, [&] { f[1] = 3; }, {1},
       [] { EXPECT_EQ(EventTable[0].dest_map, 931); }},
      {"921 memory 4", 921, [&] { f[1] = 4; }, {1, 2}},
      {"931 memory 4", 931, [&] { f[1] = 4; }, {}},
      {"931 memory 5", 931, [&] { f[1] = 5; }, {3}},
      {"941 memory 6", 941, [&] { f[1] = 6; }, {2}},
      {"941 memory 7", 941, [&] { f[1] = 7; }, {2, 3}},
      {"a map without fix-ups", 50,
       [&] {
         // Every flag and the first 100 items are set, yet map 50 has no fix-ups, so no slot may
         // go off.
         for (int i = 0; i < 256; ++i) f[i] = 1;
         for (int i = 0; i < 100; ++i) g.item_owned[i] = 1;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    // Each slot starts active with dest_map 5, the value the warp fix-ups are compared against.
    for (int slot = 0; slot < EVENT_SLOTS; ++slot) PlaceEvent(slot, 100, 100, 0).dest_map = 5;
    if (c.start_off >= 0) EventTable[c.start_off].active = 0;
    c.setup();
    // Only the map number is passed, and everything else comes from the global state the setup
    // wrote.
    ApplyEventFixups(c.map);
    std::set<int> off;
    // The whole set of inactive slots is compared, so an extra slot switched off fails as surely
    // as a missing one.
    for (int slot = 0; slot < EVENT_SLOTS; ++slot)
      if (!EventTable[slot].active) off.insert(slot);
    EXPECT_EQ(off, c.off);
    if (c.check) c.check();
  }
}
