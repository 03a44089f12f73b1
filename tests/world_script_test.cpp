// The script cases of the regions laid out so far (the home side, the human
// side's first stretch): the main chain's fixed lines and counts, the
// obstacles and pick-ups, and the shape of every message (line widths, pages).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "field/player_state.h"
#include "story/events.h"
#include "story/items.h"
#include "story/message.h"
#include "story/story_script.h"

namespace {

void Fresh() {
  GameState = GameStateRecord{};
  GameState.hp = 10;
  GameState.max_hp = 40;
  for (auto& e : EventTable) e = EventRecord{};
  for (int i = 0; i < EVENT_SLOTS; ++i) {
    EventTable[i].id = i;
    EventTable[i].active = 1;
  }
  MessageBuffer = MessageBufferRecord{};
  MessageBuffer.sound_line = 9999;
  MessageBuffer.sound_id = 9999;
  LoadItemTables();
}

bool RunCase(int map, int slot) {
  BeginMessage();
  return RunHomeScript(map, slot) || RunHumanScript(map, slot) || RunFarScript(map, slot);
}

std::string LineAt(int i) { return MessageBuffer.lines[i]; }

bool AnyLineIs(const char* text) {
  for (int i = 0; i <= MessageBuffer.last_line; ++i)
    if (LineAt(i) == text) return true;
  return false;
}

struct ChainCase {
  const char* name;
  int map, slot;
  std::function<void()> setup;
  int last_line;
  int fixed_index;           // -1: no line checked
  const char* fixed_line;
  int sound_line;            // 9999: none
  int progress_after;
  std::function<bool()> after;
};

}  // namespace

// The main chain, step by step: counts of lines (page marks included), the
// lines the story fixes, the jingle, the new progress value.
TEST(WorldScript, MainChainSteps) {
  auto at = [](int p) { return [p] { progress() = p; }; };
  const std::vector<ChainCase> cases = {
      {"Nekojii hands over the letter", 8, 1, at(0), 19, 19, "【猫爺の手紙】を受け取った", 19, 1,
       [] { return GameState.item_owned[1] == 1; }},
      {"Nekojii waits for the letter", 8, 1, at(1), 1, 0, "猫爺「隣村の村長さんに早く手紙を届けて",
       9999, 1, nullptr},
      {"the village head reads the letter", 12, 2, [] { progress() = 1; GameState.item_owned[1] = 1; },
       49, -1, nullptr, 9999, 2,
       [] { return GameState.item_owned[1] == 1 && AnyLineIs("rirは【猫爺の手紙】を渡した"); }},
      {"Nekojii writes the pass", 8, 1, at(2), 44, -1, nullptr, 9999, 3, nullptr},
      {"Nekojii waits at 3", 8, 1, at(3), 4, -1, nullptr, 9999, 3, nullptr},
      {"Nekojii waits at 4", 8, 1, at(4), 4, -1, nullptr, 9999, 4, nullptr},
      {"the guard steps aside", 2, 6, at(3), 22, -1, nullptr, 9999, 4,
       [] { return EventTable[6].target_x == 160 && EventTable[6].target_y == 64; }},
      {"the dog head gives the hammer", 14, 2, at(4), 58, 56, "【ハンマー】を手に入れた", 56, 5,
       [] { return GameState.item_owned[2] == 1; }},
      {"Nekojii waits at 5", 8, 1, at(5), 5, -1, nullptr, 9999, 5, nullptr},
      {"Mei and Wantaro are found", 126, 1, at(5), 27, -1, nullptr, 9999, 6,
       [] { return EventTable[1].active == 0; }},
      {"Nekojii gives the staff", 8, 1, at(6), 56, 51, "【猫の杖】を手に入れた", 51, 100,
       [] { return GameState.item_owned[5] == 1; }},
      {"Nekojii after the staff", 8, 1, at(100), 1, 0, "猫爺「また会える日を楽しみに", 9999, 100,
       nullptr},
      {"the first village's head gives the silver key", 301, 1, at(100), 62, 56,
       "【神殿の鍵（銀）】を手に入れた", 56, 101, [] { return GameState.item_owned[8] == 1; }},
      {"the head waits for the orb", 301, 1, at(101), -1, -1, nullptr, 9999, 101, nullptr},
      {"the orb, without the dark staff", 534, 2, at(101), 0, 0, "【紅の玉】を手に入れた", 0, 130,
       [] { return GameState.item_owned[10] == 1 && GameState.item_owned[11] == 0 && Flag(106) == 0; }},
      {"the orb, with the dark staff", 534, 2, [] { progress() = 101; GameState.item_owned[6] = 1; }, 9, 9,
       "【真紅の玉】を手に入れた", 9, 130,
       [] {
         return LineAt(0) == "【紅の玉】を手に入れた" && GameState.item_owned[10] == 0 &&
                GameState.item_owned[11] == 1 && Flag(106) == 1;
       }},
      {"the orb once taken", 534, 2, [] { progress() = 130; GameState.item_owned[10] = 1; }, 0, 0,
       "rir「もう何も入ってないみたい」", 9999, 130, nullptr},
      {"the red orb handed over", 301, 1, [] { progress() = 130; GameState.item_owned[10] = 1; }, 28, -1,
       nullptr, 9999, 131,
       [] { return GameState.item_owned[10] == 0 && AnyLineIs("rirは【紅の玉】を渡した"); }},
      {"the crimson orb handed over", 301, 1,
       [] { progress() = 130; GameState.item_owned[11] = 1; GameState.item_owned[6] = 1; Flag(106) = 1; },
       28, -1, nullptr, 9999, 131,
       [] {
         return GameState.item_owned[11] == 0 && GameState.item_owned[6] == 1 &&
                AnyLineIs("rirは【真紅の玉】を渡した");
       }},
      {"the head sends her to the keeper", 301, 1, at(131), -1, -1, nullptr, 9999, 131, nullptr},
      {"the head writes to the keeper", 301, 1, at(132), 5, -1, nullptr, 9999, 133, nullptr},
      {"the keeper stops her", 22, 8, at(131), 9, -1, nullptr, 9999, 132, nullptr},
      {"the keeper waits for the head's word", 22, 8, at(132), 4, -1, nullptr, 9999, 132, nullptr},
      {"the keeper lets her pass", 22, 8, at(133), 1, -1, nullptr, 9999, 134,
       [] { return EventTable[8].target_x == 2336 && EventTable[8].target_y == 496; }},
      {"the second head asks for the pendant", 311, 1, at(134), 22, -1, nullptr, 9999, 135, nullptr},
      {"the second head waits for the pendant", 311, 1, at(135), -1, -1, nullptr, 9999, 135,
       [] { return GameState.item_owned[13] == 0; }},
      {"the second head writes the request", 311, 1, [] { progress() = 135; GameState.item_owned[12] = 1; },
       50, 39, "【開閉依頼書】を手に入れた", 39, 136,
       [] {
         return GameState.item_owned[12] == 1 && GameState.item_owned[13] == 1 &&
                AnyLineIs("rirは【形見のペンダント】を渡した");
       }},
      {"the gatekeeper sends her to the trial", 402, 2,
       [] { progress() = 136; GameState.item_owned[13] = 1; Flag(106) = 1; }, 25, -1, nullptr, 9999, 150,
       nullptr},
      {"the gatekeeper sends her to the shrine", 402, 2, [] { progress() = 136; GameState.item_owned[13] = 1; },
       25, -1, nullptr, 9999, 160, nullptr},
      {"the gatekeeper without the request", 402, 2, at(136), -1, -1, nullptr, 9999, 136, nullptr},
      {"the old gatekeeper gives the compass", 302, 1, at(150), 16, 16, "【方位磁石】を手に入れた", 16, 151,
       [] { return GameState.item_owned[14] == 1; }},
      {"the old gatekeeper waits for the statue", 302, 1, at(151), 0, 0, "「洞窟の奥にはたどり着けたかい？」",
       9999, 151, nullptr},
      {"the old gatekeeper gives the gate key", 302, 1, [] { progress() = 151; GameState.item_owned[17] = 1; },
       11, 9, "【門の鍵】を手に入れた", 9, 170,
       [] { return GameState.item_owned[18] == 1 && GameState.item_owned[17] == 1; }},
      {"the gate key at the star shrine", 251, 3, at(160), 0, 0, "【門の鍵】を手に入れた", 0, 170,
       [] { return GameState.item_owned[18] == 1 && EventTable[3].active == 0; }},
      {"the hidden scene at night", 251, 4, at(160), -1, -1, nullptr, 9999, 160,
       [] { return Flag(107) == 1 && EventTable[4].active == 0; }},
      {"the gatekeeper opens the gate", 402, 2, [] { progress() = 170; GameState.item_owned[18] = 1; }, 13, -1,
       nullptr, 9999, 171, [] { return EventTable[3].active == 0; }},
      {"the gate shuts behind her", 402, 4, at(171), -1, 0, "後ろの方で何か音がした", 9999, 200,
       [] { return EventTable[3].active == 1 && EventTable[4].active == 0; }},
      {"the merchant's first talk", 261, 3, at(200), 36, -1, nullptr, 9999, 200,
       [] { return Flag(108) == 1; }},
      {"the last look back at the gate", 261, 7, at(200), 4, -1, nullptr, 9999, 201,
       [] { return EventTable[7].active == 0; }},
      {"the approach's entrance", 81, 2, at(201), 4, -1, nullptr, 9999, 202,
       [] { return EventTable[2].active == 0; }},
      {"the memo", 81, 1, at(202), 0, 0, "【暗証番号メモ】を手に入れた", 0, 230,
       [] { return GameState.item_owned[25] == 1 && GameState.item_owned[26] == 0 && EventTable[1].active == 0; }},
      {"the true memo after the past", 81, 1, [] { progress() = 202; Flag(109) = 1; }, 9, 9,
       "真の【暗証番号メモ】を手に入れた", 9, 230,
       [] {
         return LineAt(0) == "【暗証番号メモ】を手に入れた" && GameState.item_owned[25] == 0 &&
                GameState.item_owned[26] == 1 && EventTable[1].active == 0;
       }},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.setup();
    ASSERT_TRUE(RunCase(c.map, c.slot));
    if (c.last_line >= 0) EXPECT_EQ(MessageBuffer.last_line, c.last_line);
    if (c.fixed_index >= 0) EXPECT_EQ(LineAt(c.fixed_index), c.fixed_line);
    EXPECT_EQ(MessageBuffer.sound_line, c.sound_line);
    if (c.sound_line != 9999) EXPECT_EQ(MessageBuffer.sound_id, 99);
    EXPECT_EQ(progress(), c.progress_after);
    if (c.after) EXPECT_TRUE(c.after());
  }
}

// Obstacles: the held item opens them, the owned-but-not-held item adds a hint.
TEST(WorldScript, ObstaclesAndTheirHints) {
  struct Case {
    int map, slot, item, flag, sound;
    const char* opened;
    const char* refusal;
    const char* hint;
  };
  const Case cases[] = {
      {15, 2, 2, 101, 13, "ハンマーを使って岩を壊した！", "岩が邪魔で先に進めない",
       "rir「確かこの岩を壊すには・・・・」"},
      {119, 2, 3, 102, 15, "洞窟の鍵を使って扉が開いた！", "扉が邪魔で先に進めない",
       "rir「あの鍵が使えるのかな？」"},
      {16, 2, 5, 103, 15, "猫の杖が結界を消し去ってゆく・・・・・", "謎の結界により先に進めない",
       nullptr},
      {501, 1, 8, 104, 15, "神殿の鍵（銀）を使って扉が開いた！", "扉が邪魔で先に進めない", nullptr},
      {531, 3, 9, 105, 15, "神殿の鍵（金）を使って扉が開いた！", "扉が邪魔で先に進めない", nullptr},
      {605, 3, 15, 112, 15, "試練の洞窟の鍵（銀）で扉が開いた！", "扉が邪魔で先に進めない", nullptr},
      {608, 2, 16, 113, 15, "試練の洞窟の鍵（金）で扉が開いた！", "扉が邪魔で先に進めない", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    Fresh();
    ASSERT_TRUE(RunCase(c.map, c.slot));
    EXPECT_EQ(MessageBuffer.last_line, 0);
    EXPECT_EQ(LineAt(0), c.refusal);

    Fresh();
    GameState.item_owned[c.item] = 1;
    ASSERT_TRUE(RunCase(c.map, c.slot));
    EXPECT_EQ(MessageBuffer.last_line, 2);
    EXPECT_EQ(LineAt(1), "stop");
    if (c.hint) EXPECT_EQ(LineAt(2), c.hint);
    EXPECT_EQ(Flag(c.flag), 0);

    GameState.held_item = c.item;
    ASSERT_TRUE(RunCase(c.map, c.slot));
    EXPECT_EQ(MessageBuffer.last_line, 0);
    EXPECT_EQ(LineAt(0), c.opened);
    EXPECT_EQ(Flag(c.flag), 1);
    EXPECT_EQ(EventTable[c.slot].active, 0);
    EXPECT_EQ(MessageBuffer.sound_line, 0);
    EXPECT_EQ(MessageBuffer.sound_id, c.sound);
  }
}

// Pick-ups: chests and charms give once, springs heal, gifts come once.
TEST(WorldScript, PickUpsGiveOnce) {
  struct Case {
    int map, slot;
    int32_t* owned;
    int sound_id;
    int progress;
  };
  GameStateRecord& g = GameState;
  const Case cases[] = {
      {104, 1, &g.item_owned[3], 99, 5},     {109, 1, &g.clothes_owned[2], 99, 5},
      {114, 2, &g.accessory_owned[1], 99, 5}, {124, 1, &g.weapon_owned[2], 99, 5},
      {2, 7, &g.item_owned[27], 10, 4},       {2, 16, &g.item_owned[28], 10, 4},
      {2, 22, &g.item_owned[34], 10, 4},      {12, 5, &g.clothes_owned[1], 99, 1},
      {14, 9, &g.weapon_owned[1], 99, 4},     {4, 1, &g.item_owned[4], 99, 6},
      {4, 2, &g.accessory_owned[2], 99, 6},
      {503, 1, &g.weapon_owned[3], 99, 101},  {513, 1, &g.clothes_owned[3], 99, 101},
      {522, 1, &g.item_owned[9], 99, 101},    {531, 2, &g.accessory_owned[3], 99, 101},
      {532, 4, &g.item_owned[6], 99, 101},
      {24, 1, &g.item_owned[12], 99, 135},    {602, 2, &g.accessory_owned[6], 99, 151},
      {604, 2, &g.item_owned[15], 99, 151},   {605, 2, &g.clothes_owned[6], 99, 151},
      {606, 2, &g.weapon_owned[6], 99, 151},  {607, 1, &g.item_owned[16], 99, 151},
      {610, 1, &g.item_owned[17], 99, 151},  {81, 3, &g.item_owned[35], 99, 202},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + " slot " + std::to_string(c.slot));
    Fresh();
    progress() = c.progress;
    ASSERT_TRUE(RunCase(c.map, c.slot));
    EXPECT_EQ(*c.owned, 1);
    EXPECT_EQ(MessageBuffer.sound_id, c.sound_id);
    ASSERT_TRUE(RunCase(c.map, c.slot));
    const std::string second = LineAt(0);
    EXPECT_EQ(second.find("を手に入れた"), std::string::npos) << "given twice";
  }
  for (int map_slot : {10402, 10603, 11403, 11802, 60803}) {
    Fresh();
    ASSERT_TRUE(RunCase(map_slot / 100, map_slot % 100));
    EXPECT_EQ(GameState.hp, GameState.max_hp);
    EXPECT_EQ(LineAt(0), "お水を飲んで体力回復！");
  }
}

// The charm stone pays once; the boss strips remove themselves.
TEST(WorldScript, StoneAndStrips) {
  Fresh();
  ASSERT_TRUE(RunCase(16, 4));
  EXPECT_EQ(LineAt(0), "8枚の魔除けの札が光り始めた！！");
  EXPECT_EQ(GameState.exp, 200);
  EXPECT_EQ(Flag(115), 1);
  EXPECT_EQ(EventTable[4].active, 0);
  ASSERT_TRUE(RunCase(16, 4));
  EXPECT_EQ(GameState.exp, 200);

  const struct {
    int map, slot;
    const char* line;
  } strips[] = {{11, 2, "・・・・どこからか気配を感じる！！！"},
                {16, 5, "・・・・どこからか気配を感じる！！！"},
                {125, 2, "「ジャマヲスルモノは・・・・・・"},
                {609, 2, "・・・・どこからか気配を感じる！！！"}};
  for (const auto& s : strips) {
    Fresh();
    ASSERT_TRUE(RunCase(s.map, s.slot));
    EXPECT_EQ(LineAt(0), s.line);
    EXPECT_EQ(EventTable[s.slot].active, 0);
  }
}

// Every case of the region at every stage of the home chain: lines fit the
// window (40 bytes), pages hold at most four lines, no page is empty (nor a
// mark after four lines, which the window shows as an empty page), no
// message ends on a page mark, and every speaker's turn is closed.
TEST(WorldScript, EveryMessageFitsTheWindow) {
  const int maps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16,
                      104, 106, 109, 114, 118, 119, 124, 125, 126,
                      18, 20, 21, 201, 301, 501, 503, 512, 513, 522, 531, 532, 534,
                      22, 23, 24, 211, 251, 302, 311, 402, 601, 602, 604, 605, 606, 607, 608, 609, 610,
                      261, 81, 411};
  const int stages[] = {0, 1, 2, 3, 4, 5, 6, 100, 101, 130, 131, 132, 133, 134, 135, 136, 150, 151, 160,
                        170, 171, 200, 201, 202, 230, 231};
  int cases_seen = 0;
  for (int map : maps) {
    for (int slot = 0; slot < EVENT_SLOTS; ++slot) {
      for (int stage : stages) {
        for (int owned = 0; owned < 2; ++owned) {
          Fresh();
          progress() = stage;
          if (owned) {
            for (int i = 1; i < 36; ++i) GameState.item_owned[i] = 1;
            for (int i = 1; i < 9; ++i) {
              GameState.weapon_owned[i] = 1;
              GameState.clothes_owned[i] = 1;
              GameState.accessory_owned[i] = 1;
            }
            Flag(11) = 1;
            Flag(106) = 1;
          }
          if (!RunCase(map, slot)) break;
          ++cases_seen;
          const std::string where = "map " + std::to_string(map) + " slot " +
                                    std::to_string(slot) + " at " + std::to_string(stage);
          int on_page = 0;
          int open_turns = 0;
          for (int i = 0; i <= MessageBuffer.last_line; ++i) {
            const std::string line = LineAt(i);
            EXPECT_LE(line.size(), 40u) << where << " line " << i;
            if (line == "stop") {
              EXPECT_GT(on_page, 0) << where << ": empty page before line " << i;
              // The window turns the page by itself after four lines, so a
              // mark right after them shows a page of its own, empty.
              EXPECT_LT(on_page, 4) << where << ": four lines and then a page mark at line " << i;
              EXPECT_LT(i, MessageBuffer.last_line) << where << ": ends on a page mark";
              on_page = 0;
              continue;
            }
            EXPECT_FALSE(line.empty()) << where << " line " << i;
            ++on_page;
            EXPECT_LE(on_page, 4) << where << ": page too long at line " << i;
            // Count 「 and 」 (CP932 0x81 0x75 / 0x81 0x76) across the message.
            for (size_t k = 0; k + 1 < line.size(); ++k) {
              const unsigned char a = line[k], b = line[k + 1];
              if (a == 0x81 && b == 0x75) ++open_turns;
              if (a == 0x81 && b == 0x76) --open_turns;
              if (a >= 0x81) ++k;  // skip the second byte of a double-byte character
            }
          }
          EXPECT_EQ(open_turns, 0) << where << ": a speaker's turn is not closed";
        }
      }
    }
  }
  EXPECT_GT(cases_seen, 100);
}

// The ten decoy chests of the temple's hall of chests each have a miss of
// their own, one line, and give nothing.
TEST(WorldScript, TenDecoysTenMisses) {
  std::set<std::string> misses;
  for (int slot = 2; slot <= 11; ++slot) {
    Fresh();
    progress() = 101;
    ASSERT_TRUE(RunCase(512, slot)) << slot;
    EXPECT_EQ(MessageBuffer.last_line, 0) << slot;
    EXPECT_EQ(MessageBuffer.sound_line, 9999) << slot;
    misses.insert(LineAt(0));
  }
  EXPECT_EQ(misses.size(), 10u);
  EXPECT_TRUE(misses.count("はずれ！"));
  EXPECT_TRUE(misses.count("これもはずれ！"));
}

// The first village is cold to her until the orb is back (progress 131) and
// thankful afterwards: every villager's words change at that moment.
TEST(WorldScript, TheVillageWarmsAtTheOrb) {
  for (int slot : {3, 4, 5, 6, 7}) {
    Fresh();
    progress() = 130;
    ASSERT_TRUE(RunCase(201, slot));
    const std::string cold = LineAt(0);
    Fresh();
    progress() = 131;
    ASSERT_TRUE(RunCase(201, slot));
    EXPECT_NE(LineAt(0), cold) << "villager in slot " << slot;
  }
}

// The keeper of the pass, while he waits for the head's word (progress 132):
// the first page never changes, and the line after it (line 4) is his usual
// one or one of nine mutterings, drawn afresh at every talk.
TEST(WorldScript, TheKeeperMuttersAtRandom) {
  std::set<std::string> fourth;
  std::string first_page;
  for (int talk = 0; talk < 400; ++talk) {
    Fresh();
    progress() = 132;
    ASSERT_TRUE(RunCase(22, 8));
    ASSERT_EQ(MessageBuffer.last_line, 4);
    EXPECT_EQ(LineAt(2), "stop");
    const std::string page = LineAt(0) + LineAt(1) + LineAt(3);
    if (talk == 0) first_page = page;
    EXPECT_EQ(page, first_page);
    fourth.insert(LineAt(4));
    EXPECT_EQ(progress(), 132);
  }
  EXPECT_EQ(fourth.size(), 10u);
  EXPECT_TRUE(fourth.count("番人「決まりは決まりだ。」"));
}

// The branch at the gate: the same 26 lines lead to the trial (progress 150)
// with the dark staff's shadow on her and to the star shrine (160) without
// it, and each side's people then send her on the way that branch takes.
TEST(WorldScript, TheGateSendsEachBranchItsOwnWay) {
  struct Case {
    int flag106, progress_after;
    const char* telling;  // a line of the branch's own tail
  } cases[] = {{1, 150, "一つ目の村の元門番を訪ねよ。"}, {0, 160, "村の南の森の奥だ。」"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress_after);
    Fresh();
    progress() = 136;
    GameState.item_owned[13] = 1;
    Flag(106) = c.flag106;
    ASSERT_TRUE(RunCase(402, 2));
    EXPECT_EQ(MessageBuffer.last_line, 25);
    EXPECT_TRUE(AnyLineIs(c.telling));
    EXPECT_EQ(progress(), c.progress_after);
    EXPECT_EQ(GameState.item_owned[13], 1);
  }
  // Until the key is hers, the gatekeeper and the old gatekeeper repeat the
  // way; the old gatekeeper gives nothing on the shrine's branch.
  for (int p : {150, 151, 160}) {
    Fresh();
    progress() = p;
    ASSERT_TRUE(RunCase(402, 2));
    EXPECT_EQ(progress(), p);
    EXPECT_EQ(EventTable[3].active, 1);
    if (p == 150) continue;  // the old gatekeeper gives the compass then
    ASSERT_TRUE(RunCase(302, 1));
    EXPECT_EQ(progress(), p);
    EXPECT_EQ(GameState.item_owned[18], 0);
  }
}

// The hidden shop: the goods wait for the merchant's talk, cost 10000 G each
// and go once bought; his price list names what is left.
TEST(WorldScript, TheHiddenShopSellsEachGoodOnce) {
  Fresh();
  progress() = 200;
  GameState.gold = 25000;
  for (int slot : {4, 5, 6}) {
    ASSERT_TRUE(RunCase(261, slot));
    EXPECT_EQ(LineAt(0), "rir「下にいる人の物かな？」");
  }
  EXPECT_EQ(GameState.gold, 25000);
  ASSERT_TRUE(RunCase(261, 3));
  EXPECT_EQ(MessageBuffer.last_line, 36);
  ASSERT_TRUE(RunCase(261, 3));
  EXPECT_EQ(MessageBuffer.last_line, 2);
  EXPECT_EQ(LineAt(0), "実戦用ナイフ：10000G");
  EXPECT_EQ(LineAt(1), "ライトプレート：10000G");
  EXPECT_EQ(LineAt(2), "髪飾り：10000G");

  ASSERT_TRUE(RunCase(261, 5));
  EXPECT_EQ(LineAt(0), "【ライトプレート】を購入した");
  EXPECT_EQ(MessageBuffer.sound_id, 99);
  EXPECT_EQ(GameState.clothes_owned[4], 1);
  EXPECT_EQ(EventTable[5].active, 0);
  ASSERT_TRUE(RunCase(261, 4));
  EXPECT_EQ(LineAt(0), "【実戦用ナイフ】を購入した");
  EXPECT_EQ(GameState.weapon_owned[4], 1);
  EXPECT_EQ(GameState.gold, 5000);
  ASSERT_TRUE(RunCase(261, 6));
  EXPECT_EQ(LineAt(0), "商人「GOLDが足りないよ」");
  EXPECT_EQ(GameState.accessory_owned[4], 0);
  EXPECT_EQ(EventTable[6].active, 1);
  EXPECT_EQ(GameState.gold, 5000);
  ASSERT_TRUE(RunCase(261, 3));
  EXPECT_EQ(MessageBuffer.last_line, 0);
  EXPECT_EQ(LineAt(0), "髪飾り：10000G");

  GameState.gold = 10000;
  ASSERT_TRUE(RunCase(261, 6));
  EXPECT_EQ(GameState.accessory_owned[4], 1);
  EXPECT_EQ(GameState.gold, 0);
  ASSERT_TRUE(RunCase(261, 3));
  EXPECT_EQ(MessageBuffer.last_line, 0);
  EXPECT_EQ(LineAt(0), "商人「もう売るものは無いな。」");
}

// The code door: shut without a memo; with one, 11 lines, sound 16 on the
// last (the window's hook takes the door away), progress 231; the true memo
// with the statue of the trial turns the way beyond to tower 2.
TEST(WorldScript, TheCodeDoorOpensWithTheMemo) {
  Fresh();
  progress() = 230;
  ASSERT_TRUE(RunCase(411, 2));
  EXPECT_EQ(progress(), 230);
  EXPECT_EQ(MessageBuffer.sound_id, 9999);

  const struct {
    const char* name;
    int memo;
    bool statue;
    int last_line;
    int warp_to;
  } cases[] = {
      {"the memo", 25, false, 10, 411},
      {"the memo with the statue", 25, true, 10, 411},
      {"the true memo without the statue", 26, false, 10, 411},
      {"the true memo with the statue", 26, true, 13, 801},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    progress() = 230;
    EventTable[1].dest_map = 411;
    GameState.item_owned[c.memo] = 1;
    if (c.statue) GameState.item_owned[17] = 1;
    ASSERT_TRUE(RunCase(411, 2));
    EXPECT_EQ(MessageBuffer.last_line, c.last_line);
    EXPECT_EQ(LineAt(0), "rirは【暗証番号メモ】を取り出し、");
    EXPECT_EQ(MessageBuffer.sound_line, 10);
    EXPECT_EQ(MessageBuffer.sound_id, 16);
    EXPECT_EQ(progress(), 231);
    EXPECT_EQ(EventTable[1].dest_map, c.warp_to);
  }
}
